#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector.h"

namespace engine {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. Units are pixels of the canvas's
// reference resolution, y up. The anchors are fractions of the parent rectangle; the pivot is a
// fraction of the own rectangle; anchoredPosition places the pivot relative to the anchor point
// and sizeDelta is the size beyond the distance between the anchors.
//
// The object's Transform mirrors the result (localPosition = the pivot in the parent's space), so
// code and tweens that move the Transform move the element; its scale and rotation apply about
// the pivot. Objects without a RectTransform inside a canvas pass their parent's rectangle on.
class RectTransform : public Component {
  public:
    RectTransform() { ShapeChanged(); }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Own size, and the size set through sizeDelta whatever the anchors are.
    Vec2 size() const;
    void SetSize(Vec2 size);
    void SetSize(int axis, float size);
    // The rectangle in the element's own space, around the pivot (x, y: bottom-left corner).
    Rect rect() const;
    // Size of the rectangle this one is anchored in (the parent's, or the canvas').
    Vec2 parentSize() const;

    // The nearest root canvas above (or on) this element; null outside any canvas.
    Canvas* canvas() const;
    // Own space (origin at the pivot) to canvas units (origin bottom-left of the canvas).
    Matrix2D ToCanvas();
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(Vec2 (&corners)[4]);
    Rect canvasBounds();
    // In screen pixels, origin bottom-left (as Input reports the pointer).
    Rect screenBounds();
    bool ContainsScreenPoint(Vec2 screen);
    // A screen point (origin bottom-left) in the element's own space.
    Vec2 ScreenToLocal(Vec2 screen);
    // The pivot in canvas units.
    Vec2 canvasPosition();
    void SetCanvasPosition(Vec2 canvasPoint);

    // Brings the Transform and the rectangle in line: a move of the Transform since the last
    // call is taken into anchoredPosition, then the Transform gets the pivot position.
    void Sync();
    // The same, for a caller walking down the tree that knows the rectangle this one is
    // anchored in: its size and the pivot its children are placed from.
    void SyncIn(Vec2 parentSize, Vec2 parentPivot);
    // Whether the last SyncIn got this parent rectangle.
    bool SyncedIn(Vec2 parentSize, Vec2 parentPivot) const {
        return hasWritten_ && parentSize == syncedSize_ && parentPivot == syncedPivot_;
    }
    // Own size inside a parent rectangle of that size.
    Vec2 SizeIn(Vec2 parentSize) const;
    // The pivot children are placed from (a root canvas's centre).
    Vec2 ChildPivot() const;

    void Awake() override;
    void OnDestroy() override { ShapeChanged(); }

    // Drops every kept size: a canvas or rectangle came or went, or a canvas changed its own.
    static void ShapeChanged() { ++shapeEpoch_; }

  private:
    // What sizes are asked for far more often than anchors, sizes, parents or the screen change:
    // kept until any of them changes anywhere.
    struct Shape {
        Vec2 parentSize;
        Vec2 parentPivot;  // the pivot the parent places its children from
        Vec2 size;
        bool rootCanvas = false;
    };
    const Shape& shape() const;

    RectTransform* ParentRect() const;
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 written_{};
    bool hasWritten_ = false;
    Vec2 syncedSize_{};
    Vec2 syncedPivot_{};

    static inline uint64_t shapeEpoch_ = 1;
    mutable Shape shape_;
    mutable uint64_t shapeFor_ = 0;
    mutable uint64_t shapeHierarchy_ = 0;
    mutable int shapeWidth_ = 0;
    mutable int shapeHeight_ = 0;
};

}  // namespace engine
