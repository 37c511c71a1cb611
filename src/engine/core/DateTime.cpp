/*
 * Converts between calendar fields, texts and the single count of seconds since 0001-01-01 that a
 * DateTime stores. Fields go in through DaysFromCivil and come back through CivilFromDays, which
 * must stay exact inverses. Texts are read by a Scanner into Parts, and full dates pass through
 * Build, which checks ranges before constructing. The TryParse functions report bad text as
 * nullopt, and the Parse functions turn that into an exception quoting the text.
 */
#include "engine/core/DateTime.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 0001-01-01 to 9999-12-31.
constexpr int64_t kMaxDay = 3652058;

// Days since 0001-01-01 of a valid civil date (H. Hinnant's days_from_civil, shifted).
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the end of its year and never shifts a
    // later month. January and February therefore belong to the year before.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: April gives 31,
    // May gives 61. For 2024-03-07, era is 5, yoe 24, doy 6 and doe 8772, so the result is 730485
    // + 8772 - 306 = 738951.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 is day -306 when 0001-01-01 is day 0
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365. The last term matters only on the
    // final day of a 400-year era: with doe 146096 it yields year 399, where leaving it out would
    // yield 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March-based year: January and February move on to the next civil year. Day 738951
    // gives yoe 24, era 5 and month 3, hence 2024.
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

// A tiny cursor over a date text: numbers of bounded width and literal separators.
class Scanner {
  public:
    // Outer whitespace is trimmed here so that AtEnd can demand that nothing else follows. Only a
    // view is kept, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {
        while (!text_.empty() && IsSpace(text_.front())) {
            text_.remove_prefix(1);
        }
        while (!text_.empty() && IsSpace(text_.back())) {
            text_.remove_suffix(1);
        }
    }

    // Reads up to maxDigits and fails if another digit follows, so "123" is refused for a
    // two-digit field instead of being split. A failed call may still have moved the position and
    // written out; callers that try another form must Rewind. Only the width is checked here, not
    // the range.
    bool Number(int minDigits, int maxDigits, int& out) {
        int digits = 0;
        int value = 0;
        while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' &&
               text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        out = value;
        return digits >= minDigits && !NextIsDigit();
    }
    bool Literal(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Spaces() {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
        return pos_ > start;
    }
    bool AtEnd() const { return pos_ == text_.size(); }
    bool NextIsDigit() const {
        return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
    }
    size_t Position() const { return pos_; }
    void Rewind(size_t pos) { pos_ = pos; }

  private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::string_view text_;
    size_t pos_ = 0;
};

// The defaults are a valid date at midnight, so a text without a time leaves the time fields at
// zero.
struct Parts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "H:mm:ss"
bool ScanTime(Scanner& s, Parts& p) {
    return s.Number(1, 2, p.hour) && s.Literal(':') && s.Number(2, 2, p.minute) && s.Literal(':') &&
           s.Number(2, 2, p.second);
}

// Checks first, so that out-of-range fields such as 2/30 become nullopt and not the constructor's
// exception.
std::optional<DateTime> Build(const Parts& p) {
    if (!DateTime::IsValid(p.year, p.month, p.day, p.hour, p.minute, p.second)) {
        return std::nullopt;
    }
    return DateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// "M/d/yyyy H:mm:ss"
std::optional<DateTime> ScanInvariant(Scanner& s) {
    Parts p;
    if (s.Number(1, 2, p.month) && s.Literal('/') && s.Number(1, 2, p.day) && s.Literal('/') &&
        s.Number(4, 4, p.year) && s.Spaces() && ScanTime(s, p) && s.AtEnd()) {
        return Build(p);
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) {
    // Keeps exception messages short when the text is long: 70 characters show as the first 64 and
    // "...".
    constexpr size_t kMaxShown = 64;
    std::string shown(text.substr(0, kMaxShown));
    if (text.size() > kMaxShown) {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

std::string Format(const char* format, int a, int b, int c, int d, int e, int f) {
    // The longest text for a date in range is 19 characters plus the terminator; snprintf would
    // cut anything longer.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f);
    return buffer;
}

}  // namespace

// Month is checked before day because DaysInMonth needs a month in range. These limits must agree
// with IsValid, or Build could throw.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999) {
        throw std::out_of_range("DateTime: year " + std::to_string(year) + " is outside 1..9999");
    }
    if (month < 1 || month > 12) {
        throw std::out_of_range("DateTime: month " + std::to_string(month) + " is outside 1..12");
    }
    if (day < 1 || day > DaysInMonth(year, month)) {
        throw std::out_of_range("DateTime: day " + std::to_string(day) + " is outside month " +
                                std::to_string(month) + " of " + std::to_string(year));
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("DateTime: time " + std::to_string(hour) + ":" +
                                std::to_string(minute) + ":" + std::to_string(second) +
                                " is not a time of day");
    }
    seconds_ =
        DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::MaxValue() {
    // The two-argument private constructor takes raw seconds unchecked. This is the start of the
    // last day plus 86399 seconds, or 23:59:59.
    return DateTime(kMaxDay * kSecondsPerDay + kSecondsPerDay - 1, 0);
}

bool DateTime::IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // Zero days means that no day can fit a month outside 1..12.
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

int DateTime::Year() const {
    return CivilFromDays(seconds_ / kSecondsPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(seconds_ / kSecondsPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(seconds_ / kSecondsPerDay).day;
}

// Adding 1 lines day 0 up with Monday, as Sunday is 0 in the enum. 2024-03-07 is day 738951, and
// 738952 % 7 is 4, Thursday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((seconds_ / kSecondsPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    const int64_t max = MaxValue().seconds_;
    // A forward step is compared with the room left before MaxValue, not added first, so a huge
    // step cannot overflow the sum. Landing exactly on either end is allowed.
    if ((seconds > 0 && seconds > max - seconds_) || (seconds < 0 && -seconds > seconds_)) {
        throw std::out_of_range("DateTime: " + ToIsoText() + " + " + std::to_string(seconds) +
                                " s is outside 0001-01-01..9999-12-31");
    }
    return DateTime(seconds_ + seconds, 0);
}

std::string DateTime::ToInvariantText() const {
    const Civil c = CivilFromDays(seconds_ / kSecondsPerDay);
    return Format("%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                  Second());
}

std::string DateTime::ToLocalText() const {
    const Civil c = CivilFromDays(seconds_ / kSecondsPerDay);
    // The year keeps four digits, since TryParseLocal recognises this form by them.
    return Format("%04d/%d/%d %d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
}

std::string DateTime::ToIsoText() const {
    const Civil c = CivilFromDays(seconds_ / kSecondsPerDay);
    return Format("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
}

std::optional<DateTime> DateTime::TryParseInvariant(std::string_view text) {
    Scanner s(text);
    return ScanInvariant(s);
}

std::optional<DateTime> DateTime::TryParseLocal(std::string_view text) {
    Scanner s(text);
    Parts p;
    // "yyyy/M/d" with an optional time.
    if (s.Number(4, 4, p.year) && s.Literal('/')) {
        if (s.Number(1, 2, p.month) && s.Literal('/') && s.Number(1, 2, p.day) &&
            (s.AtEnd() || (s.Spaces() && ScanTime(s, p) && s.AtEnd()))) {
            return Build(p);
        }
        // No fallback is needed: neither of the other two forms can begin with four digits and a
        // slash.
        return std::nullopt;
    }
    // A time alone is on today's date.
    s.Rewind(0);
    // The failed year scan may have consumed digits, hence the rewind above. "03/07/2024" fails
    // here too, at the first slash, and goes on to the invariant form.
    if (ScanTime(s, p) && s.AtEnd()) {
        // This path does not go through Build, so it needs its own range check: "24:00:00" is
        // refused.
        if (p.hour > 23 || p.minute > 59 || p.second > 59) {
            return std::nullopt;
        }
        // The result depends on the day of the call, so the same text read tomorrow gives another
        // value.
        return Clock::Now().Date() + TimeSpan(p.hour, p.minute, p.second);
    }
    s.Rewind(0);
    return ScanInvariant(s);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    Scanner s(text);
    Parts p;
    // Unlike the local form, the time is required. A failed Literal('T') consumes nothing, so
    // Spaces starts at the same place.
    if (s.Number(4, 4, p.year) && s.Literal('-') && s.Number(1, 2, p.month) && s.Literal('-') &&
        s.Number(1, 2, p.day) && (s.Literal('T') || s.Spaces()) && ScanTime(s, p) && s.AtEnd()) {
        return Build(p);
    }
    return std::nullopt;
}

DateTime DateTime::ParseInvariant(std::string_view text) {
    if (auto value = TryParseInvariant(text)) {
        return *value;
    }
    throw std::invalid_argument("date-time text " + Quote(text) +
                                " is not a date-time of the form MM/dd/yyyy HH:mm:ss");
}

DateTime DateTime::ParseLocal(std::string_view text) {
    if (auto value = TryParseLocal(text)) {
        return *value;
    }
    throw std::invalid_argument("date-time text " + Quote(text) +
                                " is not a date-time of the form yyyy/M/d H:mm:ss");
}

DateTime DateTime::ParseIso(std::string_view text) {
    if (auto value = TryParseIso(text)) {
        return *value;
    }
    throw std::invalid_argument("date-time text " + Quote(text) +
                                " is not a date-time of the form yyyy-MM-dd HH:mm:ss");
}

}  // namespace engine
