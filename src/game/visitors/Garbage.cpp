/*
 * Sets up a piece of litter and pays for collecting it. Collect first asks the manager to clear
 * the piece, and only if that succeeds sends the notification and throws the coin, so one piece
 * cannot pay twice.
 */
#include "game/visitors/Garbage.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/visitors/GarbageManager.h"

REGISTER_COMPONENT(Garbage) {
    type.Field("sprites", &Garbage::sprites).Field("powerMax", &Garbage::powerMax);
}

int64_t Garbage::TapPay(int64_t prestige, bool guideRunning) {
    if (guideRunning)
        return kGuidePay;
    // The integer division counts full steps only: prestige 250 has 12 of them and pays 12 * 10 +
    // 100 = 220. The cap is reached at prestige 59800.
    return std::min(kPayPerStep * (prestige / kPrestigeStep) + kBasePay, kMaxPay);
}

void Garbage::InitGrabage(GarbageManager* mgr) {
    garbageMgr = mgr;
    if (mgr != nullptr)
        transform().SetParent(&mgr->transform(), true);
    if (!sprites.empty()) {
        currentSprite = sprites[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(sprites.size())))];
        if (auto* render = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
            render->SetSprite(currentSprite);
    }
    Place(transform().position(), {1, 0});
}

void Garbage::Collect() {
    GarbageManager* mgr = garbageMgr.get();
    // Covers a piece that InitGrabage never attached to a manager.
    if (mgr == nullptr)
        mgr = GarbageManager::Instance.get();
    // Paid only when this tap is what cleared it: a piece the cleaner took first is gone, and
    // an unlisted one outside the tutorial stays unpaid instead of paying on every tap.
    if (mgr == nullptr || !mgr->RecycleGarbage(this, true))
        return;
    HandleManager::OnNotify(Notify::Junk);
    if (CoinThrower::Instance) {
        const int64_t pay =
            TapPay(BeanManager::Instance().GetPlayerPrestige(), GuideManager::isDoGuide);
        // RecycleGarbage has already passed the object to Destroy, so reading its position here
        // depends on the removal being deferred.
        CoinThrower::Instance->ThrowCoin(pay, kPayGroup, transform().position(), true);
        RunState::Instance().litter.acorns += pay;
    }
}

void Garbage::AfterCollect() {
    GuideManager::NextStepGuide();
}
