#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/IPointerHandler.h"
#include "game/config/SpecialGuestName.h"
#include "game/run/VisitorStats.h"

class AbstractCharacter;

// A special visitor. It waits hidden at the entrance; Enter walks it in to its spot (where it
// stood in the scene), where it is exposed and can be tapped; Exit walks it out, and on arrival
// Reset hides it at the entrance again and asks the scheduler for its next visit.
class AbstractGuest : public engine::Component, public engine::IPointerHandler {
  public:
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kWalkSpeed = 1;  // world units per second

    int groupId = 0;
    engine::Ref<AbstractCharacter> character;
    float duration = 0;
    engine::Vec3 exposePosition;
    bool IsLeaving = false;
    engine::Vec3 scale{1, 1, 1};

    virtual bool IsExposed() const { return isExposed_; }
    virtual void IsExposed(bool exposed) { isExposed_ = exposed; }
    virtual SpecialGuestName Kind() const = 0;
    virtual void Init();
    virtual void Enter(float dur);
    virtual void Exit();
    // Hides it at the entrance; with `scheduleNext` the next visit is planned.
    virtual void Reset(bool scheduleNext = true);

    // Walking in, standing at its spot or walking out: a send now is not a new visit.
    bool OnVisit() const { return onVisit_; }
    VisitorStats& stats() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    void Awake() override;
    void Start() override;

  protected:
    // The kind's tap on an exposed visitor that is not leaving.
    virtual void OnTap() = 0;
    // On reaching its spot.
    virtual void OnArrived() = 0;
    // The kind's part of Reset, before the next visit is planned.
    virtual void ResetOwn() {}
    // Asks the scheduler for the next visit of this kind.
    void Schedule();
    // Shows or hides the figure and its marks and lets the pointer reach it or not.
    void SetShown(bool shown);
    void SetWalkSpeed(float speed);

  private:
    bool isExposed_ = false;
    bool onVisit_ = false;
};
