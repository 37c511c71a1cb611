#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class CanvasGroup;
class Graphic;

// The shared part of buttons and toggles: whether they react, and their look. While pressed
// with the pointer on it, the object shrinks to pressedScale of its size (1 turns that off) and
// its target graphic takes pressedColor; when it does not react (its own flag, or a canvas
// group above with interactable off) the graphic takes disabledColor.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the Graphic on the same object when not set
    Color normalColor = Color::White();
    Color pressedColor{0.88f, 0.88f, 0.88f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.9f;

    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    bool pressedLook() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
    void UpdateLook();

  private:
    void StepScale(float seconds);
    // The groups on the object and above it, nearest first, a null after each object's.
    const std::vector<const CanvasGroup*>& GroupsAbove() const;

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Vec3 restScale_{1, 1, 1};
    float scaleFactor_ = 1;  // of the rest scale; 1 leaves the transform alone
    // Good while no group was made or freed and no parent changed.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable uint64_t groupsFor_ = 0;
    mutable uint64_t groupsHierarchy_ = 0;
};

}  // namespace engine
