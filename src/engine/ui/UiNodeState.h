#pragma once

#include "engine/core/Matrix2D.h"
#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// What a walk down a canvas tree carries to each object: where its space lies on the canvas,
// the alpha and raycast blocking of the canvas groups above, and the clip of the masks above.
struct UiNodeState {
    Matrix2D toCanvas;  // the object's space (origin at its pivot) to canvas units
    float alpha = 1;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;  // canvas units, origin bottom-left
    // Rectangles are brought in line on the way down unless the canvas layout is current.
    bool sync = true;

    static UiNodeState Root(Canvas& canvas);
    // The state of `child` under this one (its transform and canvas group). A mask on the
    // child applies to its children: ClipTo.
    UiNodeState Enter(GameObject& child) const;
    void ClipTo(RectTransform& rect);
    bool InsideClip(Vec2 canvasPoint) const { return !hasClip || clip.Contains(canvasPoint); }
    bool Overlaps(const Rect& canvasBounds) const {
        return !hasClip || clip.Overlaps(canvasBounds);
    }
    // Bounds on the canvas of a rectangle in the object's space.
    Rect Bounds(const Rect& local) const;
};

}  // namespace engine
