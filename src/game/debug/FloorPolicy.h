#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/debug/BotPolicy.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

// The floor: taps every diagnosis bubble, prestige drop and coin group it can see (bubbles
// first, so desks keep working, then the drops nearest to the last tap), and moves the camera
// with the HUD arrows to a screen where something is waiting, or back to the clinic hall.
// Something that a few taps in a row did not take is left alone for a while.
class FloorPolicy : public BotPolicy {
  public:
    static constexpr int kHomeScreen = 0;
    static constexpr int kTapsBeforeGivingUp = 3;
    static constexpr double kIgnoreSeconds = 10;

    std::optional<TapTarget> Next(BotContext& context) override;

  private:
    struct Seen {
        std::string kind;
        int rank = 0;                               // lower goes first
        engine::BoxCollider2D* collider = nullptr;  // this frame only
        int screen = 0;                             // the hospital screen it is on
        float distance2 = 0;                        // on the screen, from the last tap
    };

    // Everything worth a tap, best first; where it can be tapped is only worked out for the
    // ones tried.
    std::vector<Seen> Look(BotContext& context);
    std::optional<TapTarget> ArrowTowards(int screen, BotContext& context);
    bool Ignored(const engine::GameObject& object, double now);
    void Remember(engine::GameObject& object, double now);

    engine::Vec2 lastTap_;
    engine::Ref<engine::GameObject> lastObject_;
    int repeats_ = 0;
    struct Ignore {
        engine::Ref<engine::GameObject> object;
        double until = 0;
    };
    std::vector<Ignore> ignored_;
};
