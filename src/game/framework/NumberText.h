#pragma once

#include <cstdint>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

// Numbers as the game shows them: counted up on a text, and gains with their sign.
//
//   MyTools::AnimateTextNumber(*t_money, shown, wallet, 0.3f);
namespace MyTools {
// Counts the text from startValue to endValue over `time` seconds, each step showing the
// current value as ShortNumber shows it, followed by `str`. 64-bit, so large wallets show exactly.
engine::Tween AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                float time, std::string str = "",
                                engine::Ease ease = engine::Ease::OutExpo);
// The same count on a text standing in the world.
engine::Tween AnimateTextNumber(engine::TextMesh& text, int64_t startValue, int64_t endValue,
                                float time, std::string str = "",
                                engine::Ease ease = engine::Ease::OutExpo);
// "+120": a gain as the game shows it.
std::string PlusNumber(int64_t value);

// Which units ShortNumber counts in.
enum class NumberStyle { Chinese, English };

// An amount short enough to read on a small screen. Below 10,000 it is the bare digits
// ("9999"). From 10,000 it is counted in 万 / 亿 / 万亿 (Chinese) or K / M / B / T (English)
// with up to three significant digits: "1万", "12.3万", "5.2亿"; "10K", "123K", "1.23M",
// "520M". The whole part is never cut ("1234万"), and digits are truncated, never rounded,
// so the text never looks larger than the amount. Negatives keep their sign ("-12.3万").
std::string ShortNumber(int64_t value, NumberStyle style);
// As above, in the style of the language the game is shown in (K / M / B outside Chinese).
std::string ShortNumber(int64_t value);
// The style of the shown language: Chinese for both Chinese scripts, else English.
NumberStyle ShownNumberStyle();
// The exact amount with thousands grouped: "1,234,567", "-9,999", "0".
std::string GroupedNumber(int64_t value);
}  // namespace MyTools
