/*
 * Turns a pointer position into a value and shows that value through the fill and the handle.
 * Pointer input, code and scene loading all end in Set, which limits the value, places the parts
 * and then tells listeners if asked to. Start sends the stored value through Set once more, so it
 * meets the limits and rectangles as they stand by then.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectableFields.h"

namespace engine {

REGISTER_COMPONENT(Slider) {
    RegisterSelectableFields(type);
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Custom("value", [](Slider& s, const Json& v, const FieldContext&) {
            if (v.is_number())
                s.SetValueWithoutNotify(v.get<float>());
        });
}

float Slider::normalizedValue() const {
    // An empty or reversed range gives 0, which also avoids dividing by zero.
    if (maxValue <= minValue)
        return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::Set(float v, bool notify) {
    // A NaN would pass through the clamp and count as a change every time.
    if (!std::isfinite(v))
        return;
    // std::clamp needs its bounds in order, even if minValue is above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    Place();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Slider::Start() {
    Set(value_, false);
}

void Slider::Place() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->SetAnchors({0, 0}, {t, 1});
        fillRect->SetSizeDelta({0, 0});
        fillRect->SetAnchoredPosition({0, 0});
    }
    if (handleRect) {
        handleRect->SetAnchors({t, 0.5f}, {t, 0.5f});
        handleRect->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr || !IsInteractable())
        return;
    const Rect box = rt->rect();
    if (box.width <= 0)
        return;
    // With box.x -100, width 200 and a local x of 50, t is 150 / 200 = 0.75; a range of 0 to 10
    // then gives 7.5.
    const float t = std::clamp((rt->ScreenToLocal(screen).x - box.x) / box.width, 0.0f, 1.0f);
    Set(minValue + t * (maxValue - minValue), true);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base goes first, so value listeners already see the slider as pressed.
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

}  // namespace engine
