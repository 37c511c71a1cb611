/*
 * Runs the guard, who chases a thief or troublemaker and strikes when close. StartWork sets up the
 * repeating TrackBadGuy, which refreshes the guard's figures, picks a target and sets the
 * destination. Between those calls Update measures the distance each frame, strikes and stops the
 * guard. The two share only targetType, not a pointer, so Update looks the visitor up again and
 * drops one that is no longer chaseable.
 */
#include "game/staff/EmployeeBaoAn.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/staff/EmployeeFields.h"
#include "game/staff/EmployeeManager.h"
#include "game/staff/IBadGuy.h"
#include "game/visitors/CharacterThief.h"
#include "game/visitors/CharacterYiNao.h"
#include "game/visitors/SpecialGuestManager.h"

REGISTER_COMPONENT(EmployeeBaoAn) {
    RegisterEmployeeFields(type);
    type.Field("da", &EmployeeBaoAn::da);
}

// The guard's view of the scheduler's thief or troublemaker.
class EmployeeBaoAn::VisitorTarget : public IBadGuy {
  public:
    // Set again at every lookup by Thief or YiNao, so it follows the scheduler's present guest.
    engine::Ref<HitPointGuest> guest;

    bool IsChaseable() const override {
        return guest && guest->gameObject().activeInHierarchy() && guest->OnVisit() &&
               guest->IsExposed() && !guest->IsLeaving;
    }
    // Neither this nor TakeBlow tests `guest`, so call them only on a target for which IsChaseable
    // has just been true.
    engine::Vec2 ChasePosition() const override { return guest->transform().position().xy(); }
    void TakeBlow(float damage) override { guest->CurrentHp(guest->CurrentHp() - damage); }
};

EmployeeBaoAn::EmployeeBaoAn()
    : thiefView_(std::make_unique<VisitorTarget>()),
      yiNaoView_(std::make_unique<VisitorTarget>()) {}

// Defined here because the views are deleted through unique_ptr, which needs the complete
// VisitorTarget.
EmployeeBaoAn::~EmployeeBaoAn() = default;

namespace {
IBadGuy* Chaseable(IBadGuy* guy) {
    return guy != nullptr && guy->IsChaseable() ? guy : nullptr;
}
}  // namespace

IBadGuy* EmployeeBaoAn::Thief() const {
    // When this function is set, it replaces the scheduler as the source of the thief; its answer
    // must still be chaseable.
    if (GuardTargets::thief)
        return Chaseable(GuardTargets::thief());
    // Cleared first, so that without a manager no guest from an earlier lookup remains.
    thiefView_->guest = nullptr;
    if (SpecialGuestManager::Instance)
        thiefView_->guest = SpecialGuestManager::Instance->thief.get();
    return Chaseable(thiefView_.get());
}

IBadGuy* EmployeeBaoAn::YiNao() const {
    if (GuardTargets::yiNao)
        return Chaseable(GuardTargets::yiNao());
    yiNaoView_->guest = nullptr;
    if (SpecialGuestManager::Instance)
        yiNaoView_->guest = SpecialGuestManager::Instance->yiNao.get();
    return Chaseable(yiNaoView_.get());
}

void EmployeeBaoAn::StartWork() {
    AbstractEmployee::StartWork();
    // StartRest comes through here too, so without this each change of shift would add another
    // repeating call.
    CancelInvoke();
    InvokeRepeating("TrackBadGuy", kTrackSeconds, kTrackSeconds,
                    [self = engine::Ref<EmployeeBaoAn>(this)] {
                        if (self)
                            self->TrackBadGuy();
                    });
}

// The guard never rests.
void EmployeeBaoAn::StartRest() {
    StartWork();
}

void EmployeeBaoAn::ReadLevel() {
    const Employee* row = nullptr;
    try {
        row = DataManager::Instance().GetEmployee(GroupId,
                                                  BeanManager::Instance().GetEmployeeLv(GroupId));
    } catch (const std::exception&) {
        // A failed lookup is handled like a missing row: the defaults below apply and the guard
        // keeps working.
        row = nullptr;
    }
    if (row == nullptr) {
        engine::Log::Info(kLevelError);
        AttackInterval = kDefaultAttackInterval;
        Damage = kDefaultDamage;
        speedAdition = kDefaultSpeedAdition;
        return;
    }
    Damage = row->SkillVal1;
    // A percentage in the table and a fraction here: 100 gives 1, which TrackBadGuy turns into a
    // walk speed multiple of 2.
    speedAdition = row->SkillVal2 / 100;
    AttackInterval = row->SkillVal3;
}

IBadGuy* EmployeeBaoAn::Target() const {
    if (targetType == 1)
        return Thief();
    if (targetType == 2)
        return YiNao();
    return nullptr;
}

void EmployeeBaoAn::TrackBadGuy() {
    // Read on every pass, so a new staff level takes effect without restarting the shift.
    ReadLevel();
    if (!character)
        return;
    character->SetWalkSpeedMultiple(1 + speedAdition);
    character->CarryOn();
    IBadGuy* target = nullptr;
    // The thief comes first; the troublemaker is looked up only when there is no thief to chase.
    if ((target = Thief()) != nullptr)
        targetType = 1;
    else if ((target = YiNao()) != nullptr)
        targetType = 2;
    const engine::Ref<EmployeeBaoAn> self(this);
    if (target != nullptr) {
        // This is where the target stands now. If it moves on, the next pass, on arrival or by the
        // timer, sets a new destination.
        character->SetDestination(target->ChasePosition(), [self] {
            if (self)
                self->TrackBadGuy();
        });
        return;
    }
    // With 0, Target returns null and Update does nothing while the guard walks back.
    targetType = 0;
    character->SetDestination(RestPosition, nullptr);
    Invoke("TrackBadGuy", kTrackSeconds, [self] {
        if (self)
            self->TrackBadGuy();
    });
}

void EmployeeBaoAn::Update() {
    IBadGuy* target = Target();
    if (target == nullptr)
        return;
    const float distance = (target->ChasePosition() - transform().position().xy()).Length();
    // With an interval of 2 and the last blow at 10 s, the next can fall only after 12 s, as the
    // comparison is strict.
    if (distance < kStrikeDistance && engine::Time::time() - attackTime > AttackInterval)
        Attack(*target);
    if (distance < kStandDistance && character)
        character->Stand();
}

void EmployeeBaoAn::Attack(IBadGuy& target) {
    engine::Log::Info("guard attack");
    attackTime = engine::Time::time();
    ++RunState::Instance().staff.blows;
    // The blow lands at once and counts even without an avatar; the animation that follows is only
    // for show.
    target.TakeBlow(Damage);
    if (!character || !character->avatar)
        return;
    character->avatar->autoSwitchIdleWalk = false;
    character->avatar->PlayAnimOnce(da, [self = engine::Ref<EmployeeBaoAn>(this)] {
        if (self && self->character && self->character->avatar)
            self->character->avatar->autoSwitchIdleWalk = true;
    });
}
