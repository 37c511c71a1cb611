#pragma once

#include "game/debug/BotPolicy.h"

// The HUD outside the windows: taps through the opening comic, and taps the publicity button
// about once every five seconds (3 to 7 s apart) while the waiting queue has room, like the
// steady player the economy is paced for. The long campaign is AdvertPolicy's.
class HudPolicy : public BotPolicy {
  public:
    static constexpr double kPublicityMin = 3;
    static constexpr double kPublicityMax = 7;
    static constexpr double kComicMin = 0.6;
    static constexpr double kComicMax = 1.2;

    std::optional<TapTarget> Next(BotContext& context) override;
    // A tap on publicity would bring someone: the waiting queue has room.
    static bool WaitingQueueHasRoom();

  private:
    std::optional<TapTarget> Comic(BotContext& context);
    std::optional<TapTarget> Publicity(BotContext& context);

    double nextComic_ = 0;
    double nextPublicity_ = 0;
};
