#pragma once

#include "game/actions/Refusal.h"

// One change the player makes: buying a facility level, learning an illness, hiring or
// upgrading staff, a claim, an advert reward, the tip-box payout. Windows, the tutorial and
// tests build the action and Run it; they never apply its steps themselves.
//
// Run is always the same three steps:
//   1. Check: looks, changes nothing, and says why the action cannot go ahead (or none);
//   2. Apply: every key the action changes, inside one transaction of the preference store,
//      so that a crash at any moment leaves all of them or none. Notifications that count
//      progress (HandleManager::OnNotify, which writes task and achievement records) are raised
//      here too, so that the progress commits with what caused it;
//   3. Announce: after the commit, what only views care about (the camera, closing windows,
//      HUD redraws, analytics events).
// In between, the store is asked to make the action durable at this frame's end (SaveNow),
// without waiting for the merged saves of the rest of the game.
//
// A new action, for example hiring staff:
//
//   class HireStaff : public PlayerAction {
//     public:
//       explicit HireStaff(int group) : group_(group) {}
//       Refusal Check() const override;  // the group exists, not hired, acorns enough
//     protected:
//       void Apply() override;           // spend, SetEmployeeLv(group_, 1)
//       void Announce() override;        // HandleManager::OnHUDModify()
//     private:
//       int group_;
//   };
//
//   if (const Refusal refused = HireStaff(group).Run(); refused == Refusal::lowAcorns)
//       UIControl::ShowTips("橡子不足啦!");
//
// An action run inside another's Apply joins its transaction.
class PlayerAction {
  public:
    virtual ~PlayerAction() = default;

    // Why Run would not go ahead now (Refusal::none when it would); changes nothing.
    virtual Refusal Check() const = 0;
    // Checks; when the check passes, applies in one transaction and announces.
    Refusal Run();

  protected:
    virtual void Apply() = 0;
    virtual void Announce() {}
};
