/*
 * Gathers the frame's pointer steps from Input, offers each one to the UI handler, then turns
 * presses and releases into calls on the handlers of the collider under the pointer. RouterState
 * carries the pressed collider from frame to frame, which is how a release finds its target after
 * the pointer has moved away. State creates that object on first use and hooks its Frame method
 * into the engine's pointer phase, so the public functions work on the same per-engine state.
 * Input has to be fed before that phase runs.
 */
#include "engine/input/PointerRouter.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"
#include "engine/input/Layers.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Clears bits 2 and 8 from the full mask, so colliders on those layers are skipped and one beneath
// them can still be hit.
constexpr int kPointerLayers =
    Layers::kAllLayers & ~Layers::Mask(Layers::kIgnoreRaycast) & ~Layers::Mask(Layers::kObstacle);

// This frame's pointer steps, in the order they happened: at most a release and a press.
struct FrameEvents {
    std::array<PointerEvent, 2> steps;
    size_t count = 0;
    // There is no bounds check: CollectEvents must push at most two steps, and at least one before
    // it calls back().
    void push_back(const PointerEvent& e) { steps[count++] = e; }
    PointerEvent& back() { return steps[count - 1]; }
    const PointerEvent* begin() const { return steps.data(); }
    const PointerEvent* end() const { return steps.data() + count; }
};

FrameEvents CollectEvents() {
    FrameEvents events;
    // While there is a touch the mouse is not read at all, so these events carry no wheel
    // movement.
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        PointerEvent e;
        e.screenPosition = touch.position;
        e.pointerId = touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                e.kind = PointerEvent::Kind::Down;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                e.kind = PointerEvent::Kind::Held;
                break;
            case TouchPhase::Canceled:
                e.canceled = true;
                [[fallthrough]];
            case TouchPhase::Ended:
                e.kind = PointerEvent::Kind::Up;
                break;
        }
        events.push_back(e);
        return events;
    }
    PointerEvent e;
    e.screenPosition = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    auto add = [&](PointerEvent::Kind kind) {
        e.kind = kind;
        events.push_back(e);
    };
    if (down && up) {
        // Both in one frame: still held means it was released first, then pressed again.
        if (held) {
            add(PointerEvent::Kind::Up);
            add(PointerEvent::Kind::Down);
        } else {
            add(PointerEvent::Kind::Down);
            add(PointerEvent::Kind::Up);
        }
    } else if (down) {
        add(PointerEvent::Kind::Down);
    } else if (up) {
        add(PointerEvent::Kind::Up);
    } else {
        add(held ? PointerEvent::Kind::Held : PointerEvent::Kind::Hover);
    }
    // The wheel goes on the last step only. A frame with both a press and a release would
    // otherwise report the same notches twice.
    events.back().scrollDelta = Input::mouseScrollDelta();
    return events;
}

BoxCollider2D* HitAt(Vec2 screen) {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return nullptr;
    const Vec3 world = camera->ScreenToWorldPoint(Vec3{screen});
    return Physics2D::OverlapPoint(world.xy(), kPointerLayers);
}

void Deliver(BoxCollider2D& collider, void (IPointerHandler::*call)()) {
    // Handlers may destroy or disable each other: gather first, check before each call.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : collider.gameObject().components()) {
        if (dynamic_cast<IPointerHandler*>(c.get()) != nullptr)
            handlers.emplace_back(c.get());
    }
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        if (c == nullptr || c->IsDestroyed() || !c->isActiveAndEnabled())
            continue;
        (dynamic_cast<IPointerHandler*>(c)->*call)();
    }
}

class RouterState {
  public:
    // Shared, so the frame holds it cheaply while it runs: it may replace itself.
    std::shared_ptr<const PointerRouter::UiHandler> ui;
    // Holds the answer for the latest step, so with two steps in a frame the second one decides
    // what IsPointerOverUI returns.
    bool overUi = false;
    Ref<BoxCollider2D> pressed;

    void Frame() {
        overUi = false;
        for (const PointerEvent& e : CollectEvents()) {
            // Read again for each step, so a handler replaced during the first step takes effect
            // at the second.
            const auto handler = ui;
            // Both tests are needed: the pointer is null until a handler is set, and
            // SetUiHandler(nullptr) stores an empty function that would throw if called.
            overUi = handler && *handler && (*handler)(e);
            if (e.kind == PointerEvent::Kind::Down)
                Press(e);
            else if (e.kind == PointerEvent::Kind::Up)
                Release(e);
        }
    }

  private:
    void Press(const PointerEvent& e) {
        pressed = nullptr;
        if (overUi)
            return;
        BoxCollider2D* hit = HitAt(e.screenPosition);
        if (hit == nullptr)
            return;
        // Stored before delivery, so handlers that ask PointerRouter::pressed() during
        // OnPointerDown already see this collider.
        pressed = hit;
        Deliver(*hit, &IPointerHandler::OnPointerDown);
    }

    void Release(const PointerEvent& e) {
        const Ref<BoxCollider2D> target = pressed;
        // Cleared before any handler runs, while the local copy keeps the target for the calls
        // below.
        pressed = nullptr;
        if (target == nullptr || target->IsDestroyed())
            return;
        Deliver(*target, &IPointerHandler::OnPointerUp);
        // The target is tested a second time because an OnPointerUp handler may have destroyed it.
        if (overUi || e.canceled || target == nullptr || target->IsDestroyed())
            return;
        // A tap needs the release to hit the collider that was pressed: press on one and release
        // over another, and the first gets its OnPointerUp but no click.
        if (HitAt(e.screenPosition) == target.get())
            Deliver(*target, &IPointerHandler::OnPointerClick);
    }
};

// Looks for an existing service first, so repeated calls do not add a second Frame handler to the
// pointer phase. The lambda shares ownership, which keeps the state alive for as long as the
// handler is. Throws when no Engine is current.
RouterState& State() {
    if (!Engine::HasCurrent())
        throw std::logic_error("the pointer router needs a running Engine");
    Engine& engine = Engine::Current();
    if (RouterState* state = engine.FindService<RouterState>())
        return *state;
    auto state = std::make_shared<RouterState>();
    engine.AddPhaseHandler(Engine::Phase::Pointer, [state] { state->Frame(); });
    return engine.AddService(state);
}

}  // namespace

void PointerRouter::Install() {
    State();
}

void PointerRouter::SetUiHandler(UiHandler handler) {
    State().ui = std::make_shared<const UiHandler>(std::move(handler));
}

bool PointerRouter::IsPointerOverUI() {
    return State().overUi;
}

BoxCollider2D* PointerRouter::pressed() {
    return State().pressed.get();
}

}  // namespace engine
