#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycastCache.h"

namespace engine {

// The root of a UI tree drawn over the world. Its children are laid out in reference pixels
// (1080 x 1920 by default) and scaled to fit the screen's height; the front end letterboxes the
// screen to the reference aspect, so the canvas is normally exactly the reference size.
// Canvases draw in rising sortingOrder (equal orders in the order they were enabled) and the
// pointer tries the topmost first. A Canvas below another canvas is a plain element.
class Canvas : public Component {
  public:
    Canvas();
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in canvas units: the reference height and the screen's width at that scale.
    Vec2 size() const;
    // Screen points have their origin at the bottom-left (Input's pixels).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // False for a Canvas inside another canvas.
    bool isRootCanvas() const;
    // The last layout pass still holds: nothing under the canvas changed since, and the canvas
    // has the size it was laid out at. Then every rectangle already sits where a pass puts it.
    bool layoutCurrent() const;

    // Root canvases that are active and enabled, in drawing order (the topmost last).
    static std::vector<Canvas*> ActiveCanvases();
    // Runs the layout of every canvas now (layout groups, size fitters, transforms), as the
    // engine does before the pointer is handled and before drawing.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class UiSystem;
    friend class UiRaycaster;
    uint64_t laidOutAt_ = 0;  // GameObject::TakeStamp() of the last pass
    Vec2 laidOutSize_{-1, -1};
    std::vector<UiLayout::Watch> layoutFields_;
    UiRaycastCache raycastTargets_;
};

}  // namespace engine
