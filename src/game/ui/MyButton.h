#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/Button.h"

// The game's button: grows to 1.1 times its size while pressed and plays the click sound when
// clicked. A button that does not react neither grows nor sounds.
class MyButton : public engine::Button {
  public:
    static constexpr float kPressedScale = 1.1f;
    static constexpr float kScaleSeconds = 0.1f;

    bool isPointerDown = false;
    engine::Vec3 scale{1, 1, 1};  // the rest scale, taken when the button starts

    MyButton() { pressedScale = 1; }  // its own growth replaces the toolkit's shrink

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void Start() override;

  private:
    void ScaleTo(float factor);
};
