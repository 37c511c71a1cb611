/*
 * Adds a growth tween and a click sound to the toolkit's button. Pressing grows it and releasing
 * or leaving brings back the rest scale recorded in Start, while isPointerDown lets a pointer that
 * slides back in during a press grow it again.
 */
#include "game/ui/MyButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SelectableFields.h"
#include "game/audio/MusicControl.h"

REGISTER_COMPONENT(MyButton) {
    engine::RegisterSelectableFields(type);
    type.Custom("onClick", [](MyButton& b, const engine::Json& v, const engine::FieldContext& c) {
        engine::FieldCodec<std::vector<engine::PersistentCall>>::Read(b.onClick.calls, v, c);
    });
}

void MyButton::Start() {
    const engine::Vec3 local = transform().localScale();
    scale = {local.x, local.y, 1};
}

void MyButton::ScaleTo(float factor) {
    // The running tween is killed first, or a quick press and release would pull the scale both
    // ways. The factor applies to the rest scale, not the current one: 0.8 grows to 0.88 and
    // returns to 0.8, however often it is pressed.
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), {scale.x * factor, scale.y * factor, scale.z}, kScaleSeconds);
}

void MyButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (!IsInteractable())
        return;
    ScaleTo(kPressedScale);
    isPointerDown = true;
}

void MyButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    if (!IsInteractable())
        return;
    ScaleTo(1);
    isPointerDown = false;
}

void MyButton::OnPointerEnter(engine::PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    if (IsInteractable() && isPointerDown)
        ScaleTo(kPressedScale);
}

void MyButton::OnPointerExit(engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    if (IsInteractable())
        ScaleTo(1);
}

void MyButton::OnPointerClick(engine::PointerEventData& eventData) {
    // Tested before the base call, so an inert button stays silent.
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    Button::OnPointerClick(eventData);
    MusicControl::Instance().playSound(SoundName::ui_click);
}
