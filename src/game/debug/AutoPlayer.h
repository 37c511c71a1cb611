#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/debug/AutoPlayStats.h"
#include "game/debug/BotPolicy.h"
#include "game/debug/BotProfile.h"
#include "game/debug/BotRandom.h"
#include "game/debug/TapDriver.h"

// The built-in player (--autoplay). Each frame, before the engine step, it looks at what is on
// the screen, lets its policies pick one action and feeds engine::Input a press and then a
// release at that spot, exactly as the front end would for a finger; it never calls the game's
// operations. It pauses a moment between actions as a person does (0.15 to 0.35 s), uses its
// own random source seeded from --seed and reads no wall clock, so a seed plays the same way.
// The casual profile plays visits: after kVisitSeconds of play it leaves, the device clock moves
// on to the next visit and the game starts again from its save, as a restart would, so offline
// income and staff shifts carry the game between visits.
//
//   AutoPlayer bot(seed, BotProfile::steady);
//   headless.Run(engine, seconds, [&] { bot.BeforeFrame(); });
class AutoPlayer {
  public:
    static constexpr double kThinkMin = 0.15;
    static constexpr double kThinkMax = 0.35;
    // Set (not "0"), every action is written to stderr: "bot <game seconds> <kind> <x> <y>".
    static constexpr const char* kTraceVariable = "ACORN_BOT_TRACE";
    // With nothing to do it looks again after this long.
    static constexpr double kIdleLook = 0.1;

    // A casual visit: two minutes of play, one every four hours of the device clock.
    static constexpr double kVisitSeconds = 120;
    static constexpr double kVisitEverySeconds = 4 * 3600;

    AutoPlayer(uint64_t seed, BotProfile profile);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Once a frame, after the front end has filled Input and before the engine step.
    void BeforeFrame();

    const AutoPlayStats& stats() const { return stats_; }
    int taps() const { return stats_.taps; }
    // Seconds the device clock was moved on between visits, in all.
    double awaySeconds() const { return awaySeconds_; }

  private:
    void MakePolicies();
    void ComeBackLater(double now);
    std::optional<TapTarget> Decide(BotContext& context);

    BotRandom random_;
    TapDriver finger_;
    // All policies but the window closer; one with an errand under way (Holding) keeps the
    // turn. Otherwise a shown window is closed, and then the policies are asked in askOrder_.
    std::vector<std::unique_ptr<BotPolicy>> policies_;
    std::unique_ptr<BotPolicy> popups_;
    std::vector<BotPolicy*> askOrder_;
    double nextAction_ = 0;
    AutoPlayStats stats_;
    bool trace_ = false;
    BotProfile profile_;
    double visitStart_ = 0;
    double awaySeconds_ = 0;
};
