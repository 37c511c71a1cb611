#include "game/framework/NumberText.h"

#include <memory>

#include "engine/ui/Text.h"

engine::Tween MyTools::AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                         float time, std::string str, engine::Ease ease) {
    // Counts through a 0..1 fraction so that values beyond 32 bits stay exact at both ends.
    auto fraction = std::make_shared<float>(0.0f);
    engine::Text* target = &text;
    const double span = static_cast<double>(endValue) - static_cast<double>(startValue);
    auto show = [target, str](int64_t value) { target->SetText(std::to_string(value) + str); };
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

std::string MyTools::PlusNumber(int64_t value) {
    // Appended rather than "+" + text: GCC 12 warns falsely about that operator at -O2.
    std::string text = "+";
    text += std::to_string(value);
    return text;
}
