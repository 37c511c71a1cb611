/*
 * Keeps a shared list of enabled colliders and answers where each one lies and in what order it is
 * drawn. OnEnable and OnDisable edit the list through Enabled(), which copies it first if a
 * ForEachActive walk still holds it. Bounds and depth are computed from the transform on each
 * call.
 */
#include "engine/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Layers.h"
#include "engine/input/PointerRouter.h"

namespace engine {

namespace {
using ColliderList = std::vector<Ref<BoxCollider2D>>;

// Shared with the walks going on, so a walk needs no copy: a change while one runs (a visitor
// enabling or disabling colliders) makes a new list and the walk keeps the one it began.
std::shared_ptr<ColliderList>& Shared() {
    static auto colliders = std::make_shared<ColliderList>();
    return colliders;
}

ColliderList& Enabled() {
    std::shared_ptr<ColliderList>& list = Shared();
    // A count above one means a walk is holding this list, and editing it would invalidate that
    // walk's iterators.
    if (list.use_count() > 1)
        list = std::make_shared<ColliderList>(*list);
    return *list;
}

BoxCollider2D::SortingOrderSource& OrderSource() {
    static BoxCollider2D::SortingOrderSource source;
    return source;
}

// Starts at 1, so a serial of 0 means the collider has never been enabled.
uint64_t nextSerial = 1;
}  // namespace

REGISTER_COMPONENT(BoxCollider2D) {
    type.Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("sortingOrder", &BoxCollider2D::sortingOrder)
        .Custom("enabled", [](BoxCollider2D& c, const Json& v, const FieldContext& ctx) {
            // Goes through SetEnabled, unlike the plain fields above, which are bound directly to
            // members.
            c.SetEnabled(fieldio::ReadBool(v, ctx));
        });
}

Rect BoxCollider2D::WorldBounds() const {
    const Vec2 half{std::abs(size.x) / 2, std::abs(size.y) / 2};
    const Vec2 corners[4] = {offset + Vec2{-half.x, -half.y}, offset + Vec2{half.x, -half.y},
                             offset + Vec2{half.x, half.y}, offset + Vec2{-half.x, half.y}};
    Vec2 lo{0, 0};
    Vec2 hi{0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform().TransformPoint(Vec3{corners[i]}).xy();
        // The first corner seeds both limits; otherwise the starting (0, 0) would stretch a box
        // far from the origin. A 2 by 1 box turned 90 degrees comes out 1 wide and 2 high.
        lo = i == 0 ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // Tests the bounding box, so a rotated collider also answers in the corners outside its own
    // outline.
    return WorldBounds().Contains(world);
}

bool BoxCollider2D::IsObstacle() const {
    return gameObject().layer() == Layers::kObstacle;
}

int BoxCollider2D::SortingOrder() const {
    if (const auto& source = OrderSource()) {
        // Any value from the source wins, even 0; only nullopt falls through to the field.
        if (std::optional<int> order = source(gameObject()))
            return *order;
    }
    return sortingOrder;
}

float BoxCollider2D::Depth() const {
    return transform().position().z;
}

void BoxCollider2D::ForEachActive(const std::function<void(BoxCollider2D&)>& visit) {
    // Holding this pointer is what makes Enabled() copy. A collider enabled during the walk waits
    // for the next one.
    const std::shared_ptr<const ColliderList> snapshot = Shared();
    for (const auto& ref : *snapshot) {
        BoxCollider2D* c = ref.get();
        // Checked at each step, because an earlier visit may have disabled or destroyed this
        // collider.
        if (c != nullptr && !c->IsDestroyed() && c->isActiveAndEnabled())
            visit(*c);
    }
}

void BoxCollider2D::SetSortingOrderSource(SortingOrderSource source) {
    OrderSource() = std::move(source);
}

void BoxCollider2D::OnEnable() {
    // Enabling again takes a new, higher serial and a place at the end, so list order and serial
    // order agree.
    enableSerial_ = nextSerial++;
    Enabled().emplace_back(this);
    PointerRouter::Install();
}

void BoxCollider2D::OnDisable() {
    // Also clears out references whose collider is already gone.
    std::erase_if(Enabled(), [this](const Ref<BoxCollider2D>& c) { return !c || c.get() == this; });
}

}  // namespace engine
