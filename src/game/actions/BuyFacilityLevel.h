#pragma once

#include "game/actions/PlayerAction.h"

struct Adorn;

// Buying one level of a facility group: paid with its price in acorns (the player needs its
// prestige too), or with an advert, which takes all the acorns the player has. The level is
// owned and put into use, its prestige is granted; then the hospital shows it (the camera
// moves there, every window closes: HandleManager::OnAdornBought).
class BuyFacilityLevel : public PlayerAction {
  public:
    enum class Payment { acorns, advert };

    BuyFacilityLevel(int group, int position, Payment payment = Payment::acorns);

    Refusal Check() const override;

  protected:
    void Apply() override;
    void Announce() override;

  private:
    const Adorn* Level() const;

    int group_;
    int position_;
    Payment payment_;
};
