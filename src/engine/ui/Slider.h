#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A horizontal value control: pressing or dragging along its rectangle sets the value between
// minValue and maxValue (rounded when wholeNumbers). The fill rectangle is stretched from the
// left to the value and the handle placed at it. onValueChanged gets every new value.
class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Where the value lies between the ends, 0 to 1.
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Start() override;

  private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    void Place();

    float value_ = 0;
};

}  // namespace engine
