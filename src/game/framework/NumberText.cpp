#include "game/framework/NumberText.h"

#include <functional>
#include <memory>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace {

// Counts through a 0..1 fraction so that values beyond 32 bits stay exact at both ends.
engine::Tween CountNumber(std::function<void(const std::string&)> setText,
                          const engine::Object* target, int64_t startValue, int64_t endValue,
                          float time, const std::string& str, engine::Ease ease) {
    auto fraction = std::make_shared<float>(0.0f);
    const double span = static_cast<double>(endValue) - static_cast<double>(startValue);
    auto show = [setText = std::move(setText), str](int64_t value) {
        setText(std::to_string(value) + str);
    };
    show(startValue);
    return engine::Tween::To(
               [fraction] { return *fraction; },
               [fraction, show, startValue, endValue, span](float t) {
                   *fraction = t;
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
    text += std::to_string(value);
    return text;
}
