#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/framework/FlyResType.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class DropCoin;
class DropPrestige;

// Throws acorn coins and prestige drops on the floor and collects them. A tap on a coin
// collects every coin of its payment group at once: the wallet gets the sum, "+sum" rises at
// the tapped coin and one acorn icon flies from each coin to the HUD counter.
//
//   CoinThrower::Instance->ThrowCoin(30, adorn->GetGroupID(), pos, adorn->DropCoinToRight);
//   if (DropCoin* coin = CoinThrower::Instance->FindNearbyCoin(transform())) ...  // cashier
//   CoinThrower::Instance->RecycleCoin(coin, /*isStolen=*/true);                  // thief
//
// The HUD references (icons, the layer for texts and icons) are taken from UIControl when the
// scene does not set them.
class CoinThrower : public engine::Component {
  public:
    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kTextRise = 50;  // UI units
    static constexpr float kTextSeconds = 1;
    static constexpr float kNoCoinDistance = 9999;

    static inline engine::Ref<CoinThrower> Instance;

    // The HUD's counters and income layer, asked for when needed; the HUD in charge sets the
    // question while it lives.
    struct HudTargets {
        engine::Ref<engine::Image> coin;
        engine::Ref<engine::Image> prestige;
        engine::Ref<engine::RectTransform> resDisplay;
    };
    static inline std::function<HudTargets()> hudTargets;

    engine::Ref<engine::Camera> GameCamera;  // "GameCamera" when unset
    std::string coinTemplate = "Prefabs/DropCoin";
    std::string prestigeTemplate = "Prefabs/DropPrestige";
    std::string incomeTextTemplate = "Prefabs/IncomeText";
    engine::Ref<engine::Image> coinUI;
    engine::Ref<engine::Image> prestigeUI;
    engine::Ref<engine::Image> rareCoinUI;
    engine::Ref<engine::RectTransform> view_resDisplay;
    std::vector<engine::Ref<DropCoin>> coins;    // on the floor, in throwing order
    std::string pre_fly = "Prefabs/UI/IconFly";  // the reward burst's icon
    // Sphere around the burst's start in which each icon appears (HUD units).
    static constexpr float kBurstSpread = 35;
    static constexpr float kBurstRefreshDelay = 1;

    DropCoin* ThrowCoin(int64_t price, const std::string& group, engine::Vec3 spawnPosition,
                        bool toRight = true);
    DropPrestige* ThrowPrestige(int32_t v, engine::Vec3 spawnPosition, bool toRight = true);
    // Collects (or, when stolen, removes without paying) the coin's whole group; nothing when
    // the coin is no longer listed.
    void RecycleCoin(DropCoin* dropCoin, bool isStolen = false);
    void RecylePrestige(DropPrestige* dropPrestige);
    // The listed coin nearest to `origin` (the earliest of equally near ones), or null.
    DropCoin* FindNearbyCoin(const engine::Transform& origin) const;
    DropCoin* FindRandomCoin() const;
    void ShowIncomeText(const engine::Transform& at, int64_t totalPrice);
    void FlyCoinToUI(const DropCoin& dropCoin);
    void FlyprestigeToUI(const DropPrestige& dropPrestige);
    // A reward burst: `count` icons of the kind, one a frame, from `startPos` (a point of the
    // HUD canvas, canvas units from its bottom-left, when isUI; else a floor position) to the
    // kind's counter; the counter is refreshed 1 s after the last icon, also for no icons.
    void CreateIconFly(FlyResType type, engine::Vec3 startPos, bool isUI, int count = 1);

    void Awake() override;
    void OnDestroy() override;

  private:
    void ResolveHud();
    // The middle of the HUD's canvas, where rewards from outside the floor start.
    engine::Vec3 HudCentre() const;

    int rewardFlyId_ = 0;
    // A world point as a point in view_resDisplay's own space.
    engine::Vec3 WorldToHud(engine::Vec3 world);
    // The centre of a HUD element in view_resDisplay's own space.
    engine::Vec3 HudPointOf(engine::RectTransform& element);
    void FlyIcon(const engine::Image* icon, engine::Vec3 fromWorld, FlyResType kind);
    // A canvas point of the HUD as a point in view_resDisplay's own space.
    engine::Vec3 CanvasToHud(engine::Vec3 canvasPoint);
    engine::Routine IconBurst(FlyResType type, engine::Vec3 start, int count);
    void Prune();
};
