/*
 * Moves the content rectangle for drags, wheel turns and the glide after a release, measuring in
 * canvas units. The handlers move and clamp the content at once; LateUpdate then applies the
 * glide, clamps again, measures the drag speed and reports a changed normalized position. All
 * movement passes through MoveContent, which keeps disabled axes still. Once nothing moves, a
 * stamp is noted and later frames are skipped until the layout, the content or the screen size
 * changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(ScrollRect) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType, {{"Unrestricted", 0}, {"Clamped", 1}})
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {
// Decay by a factor never reaches zero, so slower speeds are cut off to let the list come to rest.
constexpr float kStopSpeed = 1;  // canvas units per second
}

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get())
        return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::CanvasScale() {
    const RectTransform* rt = View();
    const Canvas* c = rt != nullptr ? rt->canvas() : nullptr;
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

Vec2 ScrollRect::ContentPosition() {
    return content ? content->canvasPosition() : Vec2{};
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    if (!horizontal)
        canvasDelta.x = 0;
    if (!vertical)
        canvasDelta.y = 0;
    if (!content || (canvasDelta.x == 0 && canvasDelta.y == 0))
        return;
    content->SetCanvasPosition(content->canvasPosition() + canvasDelta);
}

Vec2 ScrollRect::ClampOffset() {
    RectTransform* view = View();
    if (!content || view == nullptr)
        return {};
    const Rect v = view->canvasBounds();
    const Rect c = content->canvasBounds();
    Vec2 off{};
    // Content that fits is held at the left edge. Otherwise, with a view from 0 to 100 and content
    // 300 wide, x 20 gives -20, and x -250 puts the right edge at 50 and gives 50.
    if (c.width <= v.width || c.x > v.x) {
        off.x = v.x - c.x;
    } else if (c.x + c.width < v.x + v.width) {
        off.x = v.x + v.width - (c.x + c.width);
    }
    const float contentTop = c.y + c.height;
    const float viewTop = v.y + v.height;
    // Mirrors the horizontal case with the top as the fixed edge, since y points up.
    if (c.height <= v.height || contentTop < viewTop) {
        off.y = viewTop - contentTop;
    } else if (c.y > v.y) {
        off.y = v.y - c.y;
    }
    if (!horizontal)
        off.x = 0;
    if (!vertical)
        off.y = 0;
    return off;
}

Vec2 ScrollRect::normalizedPosition() {
    RectTransform* view = View();
    if (!content || view == nullptr)
        return {};
    const Rect v = view->canvasBounds();
    const Rect c = content->canvasBounds();
    Vec2 n{};
    // The checks also keep the divisor above zero. With a view 100 high at y 0 and content 300
    // high, content at y -200 gives 200 / 200 = 1, the top end.
    if (c.width > v.width)
        n.x = (v.x - c.x) / (c.width - v.width);
    if (c.height > v.height)
        n.y = (v.y - c.y) / (c.height - v.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* view = View();
    if (!content || view == nullptr)
        return;
    const Rect v = view->canvasBounds();
    const Rect c = content->canvasBounds();
    Vec2 delta{};
    // The formula of normalizedPosition solved for the content's edge. An axis with nothing to
    // scroll stays where it is.
    if (c.width > v.width)
        delta.x = (v.x - position.x * (c.width - v.width)) - c.x;
    if (c.height > v.height)
        delta.y = (v.y - position.y * (c.height - v.height)) - c.y;
    MoveContent(delta);
    // Ends a running glide, which would otherwise carry the content away from the position just
    // set.
    velocity_ = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content)
        return;
    dragging_ = true;
    velocity_ = {};
    // Makes the next LateUpdate only record the position, so no speed is computed from a place
    // noted before the drag.
    hasLastPosition_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_)
        return;
    // Pointer deltas are in pixels: at a canvas scale of 2, 30 pixels move the content 15 units.
    MoveContent(eventData.delta / CanvasScale());
    if (movementType == MovementType::Clamped)
        MoveContent(ClampOffset());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // With inertia the speed measured during the drag is kept, and LateUpdate turns it into the
    // glide.
    dragging_ = false;
    if (!inertia)
        velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (dragging_)
        return;
    Vec2 notches = eventData.scrollDelta;
    // In a list that only goes sideways, a notch of y -1 becomes x 1 and moves the content 120
    // units left at the default sensitivity.
    if (horizontal && !vertical && notches.x == 0)
        notches.x = -notches.y;
    // The wheel turned towards the player shows what lies below (or to the right): the
    // content moves up (or left).
    velocity_ = {};
    MoveContent(Vec2{-notches.x, -notches.y} * scrollSensitivity);
    if (movementType == MovementType::Clamped)
        MoveContent(ClampOffset());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    hasLastPosition_ = false;
}

namespace {
const GameObject& TopOf(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent() != nullptr)
        top = top->parent();
    return *top;
}
}  // namespace

// Zero in restStamp_ means not at rest. The other conditions catch swapped content, a new screen
// size and a layout stamp on the topmost object later than the one noted.
bool ScrollRect::AtRest() const {
    return restStamp_ != 0 && !dragging_ && velocity_.x == 0 && velocity_.y == 0 &&
           restContent_ == content.get() && restWidth_ == Screen::width() &&
           restHeight_ == Screen::height() && TopOf(gameObject()).layoutStamp() <= restStamp_;
}

void ScrollRect::NoteRest() {
    // Taken after this frame's own moves, so they do not count as later changes.
    restStamp_ = GameObject::TakeStamp();
    restContent_ = content.get();
    restWidth_ = Screen::width();
    restHeight_ = Screen::height();
}

void ScrollRect::LateUpdate() {
    if (!content || AtRest())
        return;
    restStamp_ = 0;
    const float dt = Time::unscaledDeltaTime();
    if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        MoveContent(velocity_ * dt);
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, half
        // a second keeps about 0.37 of the speed, and two such steps keep 0.135.
        const float keep = std::pow(decelerationRate, dt);
        velocity_ *= keep;
        if (std::abs(velocity_.x) < kStopSpeed)
            velocity_.x = 0;
        if (std::abs(velocity_.y) < kStopSpeed)
            velocity_.y = 0;
    }
    if (movementType == MovementType::Clamped) {
        const Vec2 off = ClampOffset();
        MoveContent(off);
        // An axis that had to be pulled back loses its speed, so the glide does not keep pushing
        // against the edge.
        if (off.x != 0)
            velocity_.x = 0;
        if (off.y != 0)
            velocity_.y = 0;
    }
    const Vec2 now = ContentPosition();
    if (dragging_ && hasLastPosition_ && dt > 0) {
        const Vec2 frameVelocity = (now - lastPosition_) / dt;
        // Blends in the content's real speed: a frame of 0.02 seconds counts for 20 percent, one
        // of 0.1 or longer replaces the old value. Holding still before the release therefore lets
        // the speed fade.
        velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    }
    lastPosition_ = now;
    hasLastPosition_ = true;
    const Vec2 n = normalizedPosition();
    if (!hasNormalized_ || n != lastNormalized_) {
        // The first reading is only stored, so listeners hear of changes and not of the starting
        // position.
        const bool first = !hasNormalized_;
        lastNormalized_ = n;
        hasNormalized_ = true;
        if (!first)
            onValueChanged.Invoke(n);
    }
    if (!dragging_ && velocity_.x == 0 && velocity_.y == 0)
        NoteRest();
}

}  // namespace engine
