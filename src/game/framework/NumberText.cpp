/*
 * Turns 64-bit amounts into the strings shown on screen and counts a text from one amount to
 * another. The two AnimateTextNumber overloads differ only in how they write the string;
 * CountNumber does the rest and formats each step through ShortNumber, so the language is looked
 * up again at each step. Formatting works on the unsigned magnitude, with the sign put in front at
 * the end, and InUnit does the shortening.
 */
#include "game/framework/NumberText.h"

#include <functional>
#include <memory>
#include <span>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageMananger.h"

namespace {

struct Unit {
    uint64_t size;
    const char* name;
};

// Largest first. Both styles start shortening at the same amount, so 1,000..9,999 stay bare.
constexpr Unit kChinese[] = {{1'000'000'000'000, "万亿"}, {100'000'000, "亿"}, {10'000, "万"}};
constexpr Unit kEnglish[] = {
    {1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
// Must not drop below the smallest unit of either table: at 10,000 and above, an amount finds a
// unit in both styles.
constexpr uint64_t kShortFrom = 10'000;

// Magnitude without overflow for INT64_MIN.
uint64_t Magnitude(int64_t value) {
    // Unsigned subtraction wraps by definition, so INT64_MIN gives 2^63, where -value would
    // overflow.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Zero counts as one digit, as it is written.
int DigitCount(uint64_t value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Cuts instead of rounding by using integer division throughout. 123,456 in units of 10,000 has
// whole 12 and rest 3,456; scale 10 gives 3,456 * 10 / 10,000 = 3, so the text is "12.3" and the
// unit.
std::string InUnit(uint64_t amount, uint64_t unit, const char* name) {
    const uint64_t whole = amount / unit;
    const uint64_t rest = amount % unit;
    std::string text = std::to_string(whole);
    uint64_t scale = 1;
    // One decimal place for each digit the whole part is short of three; with three or more, scale
    // stays 1 and no fraction is shown.
    for (int d = DigitCount(whole); d < 3 && scale < unit; ++d)
        scale *= 10;
    // rest < unit <= 10^12 and scale <= 100, so the product stays well inside 64 bits.
    std::string fraction = std::to_string(rest * scale / unit);
    if (scale > 1) {
        // Restores the leading zeros lost in the division: 1,050,000 in M gives fraction 5, padded
        // to "05" for "1.05M", not "1.5M". The fraction is below scale, so the subtraction can't
        // go under zero.
        fraction.insert(0, static_cast<size_t>(DigitCount(scale) - 1) - fraction.size(), '0');
        // 1,200,000 becomes "1.2M" instead of "1.20M"; 1,000,000 loses both zeros and, with them,
        // the point.
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty())
            text += "." + fraction;
    }
    return text + name;
}

// Counts through a 0..1 fraction so that values beyond 32 bits stay exact at both ends.
engine::Tween CountNumber(std::function<void(const std::string&)> setText,
                          const engine::Object* target, int64_t startValue, int64_t endValue,
                          float time, const std::string& str, engine::Ease ease) {
    // The getter and setter below share this value, and it has to outlive this call along with the
    // tween.
    auto fraction = std::make_shared<float>(0.0f);
    // Subtracted as doubles, since the difference of two int64_t values can overflow.
    const double span = static_cast<double>(endValue) - static_cast<double>(startValue);
    auto show = [setText = std::move(setText), str](int64_t value) {
        setText(MyTools::ShortNumber(value) + str);
    };
    // Puts the start value on the text before the tween's first step.
    show(startValue);
    return engine::Tween::To(
               [fraction] { return *fraction; },
               [fraction, show, startValue, endValue, span](float t) {
                   *fraction = t;
                   // The end is shown from endValue itself, as the double product may miss it for
                   // large amounts; an ease that overshoots 1 also stays there. From 0 to 1,000, t
                   // = 0.25 shows 250.
                   show(t >= 1 ? endValue : startValue + static_cast<int64_t>(span * t));
               },
               1.0f, time, target)
        .SetEase(ease);
}

}  // namespace

engine::Tween MyTools::AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                         float time, std::string str, engine::Ease ease) {
    engine::Text* target = &text;
    return CountNumber([target](const std::string& shown) { target->SetText(shown); }, target,
                       startValue, endValue, time, str, ease);
}

engine::Tween MyTools::AnimateTextNumber(engine::TextMesh& text, int64_t startValue,
                                         int64_t endValue, float time, std::string str,
                                         engine::Ease ease) {
    engine::TextMesh* target = &text;
    return CountNumber([target](const std::string& shown) { target->text = shown; }, target,
                       startValue, endValue, time, str, ease);
}

std::string MyTools::PlusNumber(int64_t value) {
    // Appended rather than "+" + text: GCC 12 warns falsely about that operator at -O2.
    std::string text = "+";
    // Written in full, never shortened: 12,000 gives "+12000".
    text += std::to_string(value);
    return text;
}

std::string MyTools::ShortNumber(int64_t value, NumberStyle style) {
    const uint64_t amount = Magnitude(value);
    const std::string sign = value < 0 ? "-" : "";
    if (amount < kShortFrom)
        return sign + std::to_string(amount);
    const std::span<const Unit> units = style == NumberStyle::Chinese
                                            ? std::span<const Unit>(kChinese)
                                            : std::span<const Unit>(kEnglish);
    // The tables run from large to small, so the first fit is the largest unit: 123,456,789 is
    // "1.23亿" in Chinese and "123M" in English.
    for (const Unit& unit : units)
        if (amount >= unit.size)
            return sign + InUnit(amount, unit.size, unit.name);
    return sign + std::to_string(amount);
}

std::string MyTools::ShortNumber(int64_t value) {
    return ShortNumber(value, ShownNumberStyle());
}

MyTools::NumberStyle MyTools::ShownNumberStyle() {
    const Language shown = LanguageMananger::gameLanguage;
    return shown == Language::chinese || shown == Language::zhtw ? NumberStyle::Chinese
                                                                 : NumberStyle::English;
}

std::string MyTools::GroupedNumber(int64_t value) {
    const std::string digits = std::to_string(Magnitude(value));
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5. The test on i keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}
