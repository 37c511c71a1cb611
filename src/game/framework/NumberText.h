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
// current value in decimal followed by `str`. 64-bit, so large wallets show exactly.
engine::Tween AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                float time, std::string str = "",
                                engine::Ease ease = engine::Ease::OutExpo);
// The same count on a text standing in the world.
engine::Tween AnimateTextNumber(engine::TextMesh& text, int64_t startValue, int64_t endValue,
                                float time, std::string str = "",
                                engine::Ease ease = engine::Ease::OutExpo);
// "+120": a gain as the game shows it.
std::string PlusNumber(int64_t value);
}  // namespace MyTools
