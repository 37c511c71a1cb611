/*
 * Computes the state a tree walk carries from a canvas to its objects. Root makes the first state,
 * Enter derives a child's from its parent's, and ClipTo narrows the clip once a mask's own object
 * has been handled. States are copied on the way down, so a change for one branch does not reach
 * its siblings.
 */
#include "engine/ui/UiNodeState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get size zero: x 0 to 10 against x 20 to 25 gives x0 = 20, x1 =
    // 10 and width max(0, -10) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

UiNodeState UiNodeState::Root(Canvas& canvas) {
    UiNodeState s;
    const Vec2 half = canvas.size() * 0.5f;
    // The root's origin is the canvas centre while canvas units start bottom-left, so on an 800 by
    // 600 canvas (0, 0) maps to (400, 300).
    s.toCanvas = Matrix2D::TRS(half, 0, {1, 1});
    s.sync = !canvas.layoutCurrent();
    if (auto* rt = canvas.GetComponent<RectTransform>(); rt != nullptr && s.sync)
        rt->Sync();
    if (const auto* group = canvas.GetComponent<CanvasGroup>(); group && group->enabled()) {
        s.alpha = group->alpha;
        s.blocksRaycasts = group->blocksRaycasts;
    }
    return s;
}

UiNodeState UiNodeState::Enter(GameObject& child) const {
    UiNodeState s = *this;
    // Sync has to come before the transform is read below, since it brings that transform in line.
    if (auto* rt = sync ? child.GetComponent<RectTransform>() : nullptr)
        rt->Sync();
    const Transform& t = child.transform();
    s.toCanvas =
        toCanvas * Matrix2D::TRS(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
    // Several groups on one object act like nested ones.
    child.ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
        if (!group->enabled())
            return;
        // This drops all that was gathered so far, earlier groups on the same object included.
        // With 0.5 above and 0.5 here, alpha becomes 0.5 instead of 0.25.
        if (group->ignoreParentGroups) {
            s.alpha = group->alpha;
            s.blocksRaycasts = group->blocksRaycasts;
        } else {
            s.alpha *= group->alpha;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        }
    });
    return s;
}

Rect UiNodeState::Bounds(const Rect& local) const {
    // All four corners are mapped because a rotated rectangle may have any of them outermost; the
    // result is the upright box around them.
    const Vec2 c[4] = {toCanvas.Apply({local.x, local.y}),
                       toCanvas.Apply({local.x, local.y + local.height}),
                       toCanvas.Apply({local.x + local.width, local.y + local.height}),
                       toCanvas.Apply({local.x + local.width, local.y})};
    return Rect::Enclosing(c);
}

void UiNodeState::ClipTo(RectTransform& rect) {
    const Rect bounds = Bounds(rect.rect());
    // The clip has no meaning until hasClip is set, so the first mask replaces it and later ones
    // can only narrow it.
    clip = hasClip ? Intersect(clip, bounds) : bounds;
    hasClip = true;
}

}  // namespace engine
