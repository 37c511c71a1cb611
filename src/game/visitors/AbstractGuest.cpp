/*
 * Runs the visit cycle the special visitors share. Init remembers where the figure stood in the
 * scene and Reset parks it hidden at the entrance. Enter shows it and walks it to that spot, where
 * OnArrived hands over to the subclass. Exit walks it out, and the end of that walk calls Reset,
 * which books the next visit. IsLeaving, set by Exit and cleared by Reset, keeps late callbacks
 * and taps from acting on a departing visitor.
 */
#include "game/visitors/AbstractGuest.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestManager.h"
#include "game/run/RunState.h"
#include "game/visitors/SpecialGuestManager.h"

namespace {
engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& object, engine::Vec2 fallback) {
    return object ? object->transform().position().xy() : fallback;
}
}  // namespace

void AbstractGuest::Awake() {
    if (!character)
        character = gameObject().GetComponent<AbstractCharacter>();
}

void AbstractGuest::Start() {
    Init();
}

VisitorStats& AbstractGuest::stats() const {
    return RunState::Instance().visitor(Kind());
}

void AbstractGuest::Init() {
    const engine::Vec3 s = transform().localScale();
    // x keeps its sign, so a mirrored figure stays mirrored when pressed: x = -1 becomes -1.1
    // while y and z go to 1.1.
    scale = {s.x, 1, 1};
    // Must be read before Reset, which moves the object to the entrance.
    exposePosition = transform().position();
    // The first visit is planned by the scheduler once the kind is unlocked, not here.
    Reset(false);
}

void AbstractGuest::Reset(bool scheduleNext) {
    SetWalkSpeed(kWalkSpeed);
    IsLeaving = false;
    IsExposed(false);
    onVisit_ = false;
    const GuestManager* guests = GuestManager::Instance.get();
    const engine::Vec2 entrance =
        PointOf(guests != nullptr ? guests->enterPos : engine::Ref<engine::GameObject>(),
                exposePosition.xy());
    // If the entrance object is missing, the fallback leaves the visitor at its own spot; z is
    // kept either way.
    transform().SetPosition({entrance.x, entrance.y, exposePosition.z});
    SetShown(false);
    ResetOwn();
    if (scheduleNext)
        Schedule();
}

void AbstractGuest::Enter(float dur) {
    duration = dur;
    onVisit_ = true;
    ++stats().came;
    SetShown(true);
    if (character)
        character->SetDestination(exposePosition.xy(), [self = engine::Ref<AbstractGuest>(this)] {
            if (self && !self->IsLeaving)
                self->OnArrived();
        });
}

void AbstractGuest::Exit() {
    IsLeaving = true;
    // Pending timers and coroutines, such as the one that ends the stay, must not act during the
    // walk out or call Exit a second time.
    CancelInvoke();
    StopAllCoroutines();
    const GuestManager* guests = GuestManager::Instance.get();
    const engine::Vec2 exit =
        PointOf(guests != nullptr ? guests->LeavePos : engine::Ref<engine::GameObject>(),
                exposePosition.xy());
    // Without a character there is no walk to wait for, so Reset follows at once.
    if (character)
        character->SetDestination(exit, [self = engine::Ref<AbstractGuest>(this)] {
            if (self)
                self->Reset();
        });
    else
        Reset();
}

void AbstractGuest::Schedule() {
    if (SpecialGuestManager* manager = SpecialGuestManager::Instance.get())
        manager->Schedule(Kind());
}

void AbstractGuest::SetShown(bool shown) {
    if (character && character->avatar)
        character->avatar->gameObject().SetActive(shown);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(shown);
}

void AbstractGuest::SetWalkSpeed(float speed) {
    if (character)
        character->SetWalkSpeedMultiple(speed);
}

void AbstractGuest::OnPointerDown() {
    // Drops the running press or release tween so that two tweens do not pull the scale in
    // different directions.
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale * kPressScale, kPressSeconds);
}

void AbstractGuest::OnPointerUp() {
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale, kPressSeconds);
}

void AbstractGuest::OnPointerClick() {
    if (IsLeaving || !IsExposed() || GameManager::CheckGuiRaycastObjects())
        return;
    OnTap();
}
