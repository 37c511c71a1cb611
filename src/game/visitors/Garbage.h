#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/economy/DropItem.h"

class GarbageManager;

// A piece of litter on the floor: it hops out where it is dropped, then lies until a tap or the
// cleaner clears it. A tap pays one acorn coin (group "garbage") and counts as `Junk`; the cleaner
// clears without pay. The object has a BoxCollider2D and its picture in a child renderer.
class Garbage : public DropItem {
  public:
    static constexpr float kPowerMax = 3;
    static constexpr const char* kPayGroup = "garbage";
    static constexpr int64_t kGuidePay = 150;
    static constexpr int64_t kBasePay = 100;
    static constexpr int64_t kPayPerStep = 10;
    static constexpr int64_t kPrestigeStep = 20;
    static constexpr int64_t kMaxPay = 30000;

    std::vector<std::string> sprites;  // one is chosen for each piece
    std::string currentSprite;
    engine::Ref<GarbageManager> garbageMgr;

    Garbage() {
        powerMax = kPowerMax;
        raisesWhileJumping = false;
    }

    // Acorns a tap pays: 150 while the tutorial runs, else 10 for every 20 prestige over 100,
    // at most 30000.
    static int64_t TapPay(int64_t prestige, bool guideRunning);

    // Attaches a new piece to its manager (keeping its place), picks its picture and starts the
    // hop to the right.
    void InitGrabage(GarbageManager* mgr);

  protected:
    void Collect() override;
    void AfterCollect() override;
};
