/*
 * Works out a UI element's rectangle from its anchors, pivot and size delta, and keeps the
 * object's Transform in step with it. Setters first sync, to take in moves made directly on the
 * Transform, then store the new value and sync again to write the resulting position. Sizes come
 * from shape(), which asks the parent's shape in turn and keeps the answer until an epoch, the
 * hierarchy or the screen size changes. Conversions to canvas and screen space climb the parents
 * and sync each rectangle on the way, so they may write to Transforms.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

REGISTER_COMPONENT(RectTransform) {
    // Values go through the setters, not straight into the members, so kept sizes are dropped and
    // the Transform follows each one.
    type.Custom("anchorMin", [](RectTransform& r, const Json& v,
                                const FieldContext& c) { r.SetAnchorMin(fieldio::ReadVec2(v, c)); })
        .Custom("anchorMax", [](RectTransform& r, const Json& v,
                                const FieldContext& c) { r.SetAnchorMax(fieldio::ReadVec2(v, c)); })
        .Custom("pivot", [](RectTransform& r, const Json& v,
                            const FieldContext& c) { r.SetPivot(fieldio::ReadVec2(v, c)); })
        .Custom("anchoredPosition",
                [](RectTransform& r, const Json& v, const FieldContext& c) {
                    r.SetAnchoredPosition(fieldio::ReadVec2(v, c));
                })
        .Custom("sizeDelta", [](RectTransform& r, const Json& v, const FieldContext& c) {
            r.SetSizeDelta(fieldio::ReadVec2(v, c));
        });
}

namespace {
// Climbs from the object itself to the top and overwrites the result at each canvas, so the
// outermost one wins over nested ones. Returns null and leaves canvasObject untouched when there
// is none.
Canvas* RootCanvasOf(const GameObject& object, GameObject** canvasObject) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            found = c;
            if (canvasObject != nullptr)
                *canvasObject = const_cast<GameObject*>(o);
        }
    }
    return found;
}
bool IsRootCanvasObject(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas();
}
}  // namespace

void RectTransform::Awake() {
    Sync();
}

// Syncs first so that a move made directly on the Transform is included in the answer.
Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    // ShapeChanged drops the kept sizes of every element, so it is called only for a real change.
    if (anchorMin_ != v) {
        gameObject().MarkLayoutChanged();
        ShapeChanged();
    }
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    if (anchorMax_ != v) {
        gameObject().MarkLayoutChanged();
        ShapeChanged();
    }
    anchorMax_ = v;
    Sync();
}

// Changes both anchors with a single invalidation and never places the element with one new and
// one old anchor.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (!(anchorMin_ != min || anchorMax_ != max))
        return;  // synced already, and a second pass would write nothing
    gameObject().MarkLayoutChanged();
    ShapeChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    if (!(pivot_ != v))
        return;  // synced already, and a second pass would write nothing
    gameObject().MarkLayoutChanged();
    ShapeChanged();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    if (!(sizeDelta_ != v))
        return;  // synced already, and a second pass would write nothing
    gameObject().MarkLayoutChanged();
    ShapeChanged();
    sizeDelta_ = v;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Must come before the assignment: if the Transform was moved from 10 to 15 since the last
    // sync, setting 40 without this would end at 45, because the pending 5 would be added to the
    // new value.
    Sync();
    if (!(anchoredPosition_ != v))
        return;  // synced already, and a second pass would write nothing
    // No ShapeChanged here, since a position has no part in any element's size.
    gameObject().MarkLayoutChanged();
    anchoredPosition_ = v;
    Sync();
}

RectTransform* RectTransform::ParentRect() const {
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (auto* rt = o->GetComponent<RectTransform>())
            return rt;
    }
    return nullptr;
}

const RectTransform::Shape& RectTransform::shape() const {
    // The epoch starts at 1 and shapeFor_ at 0, so a new element always computes its shape once
    // before this can match.
    if (shapeFor_ == shapeEpoch_ && shapeHierarchy_ == Transform::hierarchyEpoch() &&
        shapeWidth_ == Screen::width() && shapeHeight_ == Screen::height())
        return shape_;
    Shape s;
    s.rootCanvas = IsRootCanvasObject(gameObject());
    const RectTransform* parent = ParentRect();
    if (parent != nullptr) {
        s.parentSize = parent->size();
        s.parentPivot = parent->ChildPivot();
    } else {
        // With no rectangle above, the element is anchored in the outermost canvas, placed from
        // its centre. Outside a canvas the parent size is zero, which leaves sizeDelta as the
        // size.
        const Canvas* c = RootCanvasOf(gameObject(), nullptr);
        s.parentSize = c != nullptr ? c->size() : Vec2{};
        s.parentPivot = {0.5f, 0.5f};
    }
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -40 give 760; equal anchors give
    // sizeDelta itself. A root canvas ignores its anchors and takes the canvas size.
    s.size = s.rootCanvas ? GetComponent<Canvas>()->size()
                          : Vec2{(anchorMax_.x - anchorMin_.x) * s.parentSize.x + sizeDelta_.x,
                                 (anchorMax_.y - anchorMin_.y) * s.parentSize.y + sizeDelta_.y};
    shape_ = s;
    shapeFor_ = shapeEpoch_;
    shapeHierarchy_ = Transform::hierarchyEpoch();
    shapeWidth_ = Screen::width();
    shapeHeight_ = Screen::height();
    return shape_;
}

Vec2 RectTransform::parentSize() const {
    return shape().parentSize;
}

Vec2 RectTransform::size() const {
    return shape().size;
}

Vec2 RectTransform::SizeIn(Vec2 ps) const {
    if (shape().rootCanvas)
        return shape().size;
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

Vec2 RectTransform::ChildPivot() const {
    return shape().rootCanvas ? Vec2{0.5f, 0.5f} : pivot_;
}

// Solves the size formula for sizeDelta: 760 wanted in a parent 800 wide with anchors 0 to 1
// stores -40. The result holds for the present parent size only, so stretched elements still
// follow later changes of the parent.
void RectTransform::SetSize(Vec2 s) {
    const Vec2 ps = parentSize();
    SetSizeDelta(
        {s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

void RectTransform::SetSize(int axis, float s) {
    Vec2 now = size();
    if (axis == 0) {
        now.x = s;
    } else {
        now.y = s;
    }
    SetSize(now);
}

Rect RectTransform::rect() const {
    const Shape& shaped = shape();
    const Vec2 s = shaped.size;
    const Vec2 p = shaped.rootCanvas ? Vec2{0.5f, 0.5f} : pivot_;
    // A 100 by 40 element with pivot (0.5, 0) gets x -50 and y 0, which keeps the pivot at the
    // origin.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 parentPivot) const {
    const Vec2 origin{-parentPivot.x * ps.x, -parentPivot.y * ps.y};
    const Vec2 lo{origin.x + anchorMin_.x * ps.x, origin.y + anchorMin_.y * ps.y};
    const Vec2 hi{origin.x + anchorMax_.x * ps.x, origin.y + anchorMax_.y * ps.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() {
    const Shape& shaped = shape();
    if (shaped.rootCanvas) {
        // A root canvas is placed by its own size, so the parent values are only remembered for
        // SyncedIn.
        SyncIn({}, {});
        return;
    }
    SyncIn(shaped.parentSize, shaped.parentPivot);
}

void RectTransform::SyncIn(Vec2 ps, Vec2 parentPivot) {
    syncedSize_ = ps;
    syncedPivot_ = parentPivot;
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    if (const Shape& shaped = shape(); shaped.rootCanvas) {
        // The canvas is laid over the screen: its own transform is not the user's to move.
        const Vec2 half = shaped.size * 0.5f;
        if (local.x != half.x || local.y != half.y)
            t.SetLocalPosition({half.x, half.y, local.z});
        if (t.localScale() != Vec3::One())
            t.SetLocalScale(Vec3::One());
        if (t.localRotation() != 0)
            t.SetLocalRotation(0);
        // Recorded here too, so that if the object stops being a root canvas only later moves
        // count as moves by others.
        written_ = half;
        hasWritten_ = true;
        return;
    }
    // Any difference from the position last written was made by other code, so it is added to
    // anchoredPosition instead of being overwritten. Before the first write there is nothing to
    // compare with, and the anchors replace whatever position the Transform had.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ += Vec2{local.x - written_.x, local.y - written_.y};
    const Vec2 want = AnchorReference(ps, parentPivot) + anchoredPosition_;
    // Only x and y belong to the layout; z is passed through unchanged.
    if (!hasWritten_ || want.x != local.x || want.y != local.y)
        t.SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
}

Canvas* RectTransform::canvas() const {
    return RootCanvasOf(gameObject(), nullptr);
}

Matrix2D RectTransform::ToCanvas() {
    GameObject* canvasObject = nullptr;
    Canvas* c = RootCanvasOf(gameObject(), &canvasObject);
    Matrix2D m;
    // Each parent's matrix is applied on the left, after those of its children. The canvas object
    // itself is left out, and without a canvas the climb goes on to the top.
    for (GameObject* o = &gameObject(); o != nullptr && o != canvasObject; o = o->parent()) {
        // The local position may be stale after a change to the parent's size, so it is brought up
        // to date before being read.
        if (auto* rt = o->GetComponent<RectTransform>())
            rt->Sync();
        const Transform& t = o->transform();
        m = Matrix2D::TRS(t.localPosition().xy(), t.localRotation(), t.localScale().xy()) * m;
    }
    if (c != nullptr) {
        // Positions below the canvas count from its centre while canvas units count from its
        // bottom-left corner: on an 800 by 600 canvas the centre becomes (400, 300).
        const Vec2 half = c->size() * 0.5f;
        m = Matrix2D::TRS(half, 0, {1, 1}) * m;
    }
    return m;
}

void RectTransform::GetCanvasCorners(Vec2 (&corners)[4]) {
    const Matrix2D m = ToCanvas();
    const Rect r = rect();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.y + r.height});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height});
    corners[3] = m.Apply({r.x + r.width, r.y});
}

// The upright box around the four corners, so a rotated element gets a box larger than itself.
Rect RectTransform::canvasBounds() {
    Vec2 c[4];
    GetCanvasCorners(c);
    return Rect::Enclosing(c);
}

Rect RectTransform::screenBounds() {
    const Rect r = canvasBounds();
    const Canvas* c = canvas();
    const float s = c != nullptr ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
    const Canvas* c = canvas();
    const Vec2 canvasPoint = c != nullptr ? c->ScreenToCanvas(screen) : screen;
    return ToCanvas().Inverse().Apply(canvasPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    // Tested in the element's own space, so rotation and scale are respected, unlike a test
    // against screenBounds.
    return rect().Contains(ScreenToLocal(screen));
}

Vec2 RectTransform::canvasPosition() {
    return ToCanvas().Apply({0, 0});
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    const Vec2 now = canvasPosition();
    const Vec2 delta = canvasPoint - now;
    // The move in the parent's space: undo the parents' scale and rotation.
    const Transform& t = transform();
    const Matrix2D own =
        Matrix2D::TRS(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
    // ToCanvas is the parent's matrix times the own one, so multiplying by the inverse of the own
    // one leaves the parent's. The canvasPosition call above has already synced the Transform that
    // `own` is read from.
    const Matrix2D parentToCanvas = ToCanvas() * own.Inverse();
    // The delta is a direction, not a point, so only scale and rotation apply: under a parent
    // scaled by 2, a canvas move of 10 becomes 5.
    const Vec2 local = parentToCanvas.Inverse().ApplyVector(delta);
    SetAnchoredPosition(anchoredPosition() + local);
}

}  // namespace engine
