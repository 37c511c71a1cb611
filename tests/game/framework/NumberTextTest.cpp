/*
 * Checks the two ways the game writes whole numbers: shortened with a unit, and in full with
 * commas between groups of three digits. Tables pair each value with its expected text. The short
 * form is tried with an explicit style and then through the shown language, which the test
 * switches and puts back around each check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/framework/LanguageMananger.h"
#include "game/framework/NumberText.h"

using MyTools::NumberStyle;

namespace {

// One value with its text in both styles. About three digits are kept and trailing zeros go:
// 12,345 reads 1.23万 or 12.3K, and 1,005,000,000 reads 1B, because the 5 lies beyond the third
// digit. Whole units are not cut, as in 1234万.
struct ShortCase {
    int64_t value;
    const char* chinese;
    const char* english;
};

// Truncated, never rounded up: 99,999 must not read as "10万" / "100K".
const ShortCase kShortCases[] = {
    {0, "0", "0"},
    {999, "999", "999"},
    {9'999, "9999", "9999"},
    {10'000, "1万", "10K"},
    {10'001, "1万", "10K"},
    {12'345, "1.23万", "12.3K"},
    {99'999, "9.99万", "99.9K"},
    {100'000, "10万", "100K"},
    {123'456, "12.3万", "123K"},
    {999'999, "99.9万", "999K"},
    {1'234'567, "123万", "1.23M"},
    {12'345'678, "1234万", "12.3M"},
    {99'999'999, "9999万", "99.9M"},
    {100'000'000, "1亿", "100M"},
    {520'000'000, "5.2亿", "520M"},
    {1'005'000'000, "10亿", "1B"},
    {999'999'999'999, "9999亿", "999B"},
    {1'000'000'000'000, "1万亿", "1T"},
    {std::numeric_limits<int64_t>::max(), "9223372万亿", "9223372T"},
    {-9'999, "-9999", "-9999"},
    {-123'456, "-12.3万", "-123K"},
    {std::numeric_limits<int64_t>::min(), "-9223372万亿", "-9223372T"},
};

// Without a style the shown language decides: an English player reads K / M / B.
class ShownLanguage {
  public:
    explicit ShownLanguage(Language language) { LanguageMananger::gameLanguage = language; }
    ~ShownLanguage() { LanguageMananger::gameLanguage = before_; }

  private:
    // This initializer runs before the constructor body, so it holds the language from before the
    // switch.
    Language before_ = LanguageMananger::gameLanguage;
};

TEST(NumberText, ShortNumberTable) {
    for (const ShortCase& c : kShortCases) {
        EXPECT_EQ(MyTools::ShortNumber(c.value, NumberStyle::Chinese), c.chinese) << c.value;
        EXPECT_EQ(MyTools::ShortNumber(c.value, NumberStyle::English), c.english) << c.value;
        // Two languages per style: both Chinese ones must give the Chinese units, and English and
        // French the K, M and B ones.
        for (const auto& [language, shown] :
             {std::pair{Language::chinese, c.chinese}, std::pair{Language::zhtw, c.chinese},
              std::pair{Language::english, c.english}, std::pair{Language::french, c.english}}) {
            // Lives for one pass, so the old language is back before the next pair.
            ShownLanguage in(language);
            EXPECT_EQ(MyTools::ShortNumber(c.value), shown)
                << c.value << " in " << kLanguageNames[static_cast<size_t>(language)];
        }
    }
}

TEST(NumberText, GroupedNumberTable) {
    // The lowest int64_t is included because its positive counterpart does not fit the type, so
    // simply negating it would overflow. With -999 the sign must not be taken for a digit and draw
    // a comma.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1'000, "1,000"},
        {1'234'567, "1,234,567"},
        {520'000'000, "520,000,000"},
        {-1'234, "-1,234"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(MyTools::GroupedNumber(value), shown) << value;
}

}  // namespace
