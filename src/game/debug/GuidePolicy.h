#pragma once

#include <optional>

#include "engine/core/Rect.h"
#include "game/debug/BotPolicy.h"

// The tutorial, played as a new player does: while a step runs it holds the turn, taps the
// speech box once its line is whole, and otherwise taps inside the highlight once it stands
// still (the floor or HUD element under it takes the tap, through the overlay's hole). With
// neither shown it waits for the game (a patient walking in, a medicine being made).
class GuidePolicy : public BotPolicy {
  public:
    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override;

  private:
    std::optional<engine::Rect> lastHighlight_;
};
