/*
 * Keeps the list of litter on the floor. A coroutine adds pieces through CreateGarbage; the
 * cleaner and taps remove them through RecycleGarbage, which unlists a piece before destroying it.
 * The list holds references that may turn null when a piece disappears some other way, so Prune
 * runs before the list is counted or searched. The totals go to the litter part of RunState, which
 * Awake resets.
 */
#include "game/visitors/GarbageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/floor/SkeletalEffect.h"
#include "game/framework/GuideManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/visitors/Garbage.h"

REGISTER_COMPONENT(GarbageManager) {
    type.Field("garbageTemplate", &GarbageManager::garbageTemplate)
        .Field("unlockGarbagePrestige", &GarbageManager::unlockGarbagePrestige)
        .Field("maxGarbageAmount", &GarbageManager::maxGarbageAmount)
        .Field("spawnGrabageInterval", &GarbageManager::spawnGrabageInterval)
        .Field("garbageEffect", &GarbageManager::garbageEffect);
}

void GarbageManager::Awake() {
    Instance = this;
    RunState::Instance().litter = {};
}

void GarbageManager::OnDestroy() {
    // Another manager may have taken over Instance by now, and its entry must stay.
    if (Instance.get() == this)
        Instance = nullptr;
}

void GarbageManager::Start() {
    StartCoroutine(SpawnRoutine());
}

engine::Routine GarbageManager::SpawnRoutine() {
    while (true) {
        // Waiting comes first, so the first piece appears one interval after the start, and a
        // skipped round costs another full interval.
        co_await engine::WaitForSeconds(spawnGrabageInterval);
        Prune();
        if (BeanManager::Instance().GetPlayerPrestige() < unlockGarbagePrestige ||
            static_cast<int>(garbages.size()) >= maxGarbageAmount)
            continue;
        // Uniform over the disc: the radius goes with the square root.
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        // A sample of 0.25 gives radius 1: the inner disc holds a quarter of the area and so gets
        // a quarter of the pieces.
        const float radius = kSpawnRadius * std::sqrt(engine::Random::Range(0.0f, 1.0f));
        CreateGarbage({radius * std::cos(angle), radius * std::sin(angle), 0});
    }
}

void GarbageManager::Prune() {
    std::erase_if(garbages, [](const engine::Ref<Garbage>& g) { return !g; });
}

Garbage* GarbageManager::CreateGarbage(engine::Vec3 pos) {
    engine::GameObject* object = engine::Instantiate(garbageTemplate, &gameObject());
    Garbage* garbage = object != nullptr ? object->GetComponent<Garbage>() : nullptr;
    if (garbage == nullptr) {
        engine::Log::Error(garbageTemplate + ": the litter template has no Garbage");
        // Without this the unusable object would stay in the scene, unlisted.
        if (object != nullptr)
            engine::Destroy(object);
        return nullptr;
    }
    // Must come before InitGrabage, which starts the hop from the current position.
    object->transform().SetPosition(pos + engine::Vec3{0, 0, kDepth});
    garbages.emplace_back(garbage);
    ++RunState::Instance().litter.spawned;
    garbage->InitGrabage(this);
    return garbage;
}

Garbage* GarbageManager::FindNearbyGarbage(const engine::Transform& origin) {
    Prune();
    const engine::Vec2 from = origin.position().xy();
    Garbage* best = nullptr;
    // Also the search limit: a piece this far away or farther is not found.
    float bestDistance = kNoGarbageDistance;
    for (const auto& garbage : garbages) {
        const float distance = (garbage->transform().position().xy() - from).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = garbage.get();
        }
    }
    return best;
}

bool GarbageManager::RecycleGarbage(Garbage* garb, bool byTap) {
    // The flag stops a second clearing, by a tap and the cleaner for example, while the object
    // still exists.
    if (garb == nullptr || garb->isCollected)
        return false;
    Prune();
    // During the tutorial an unlisted piece falls through and is cleared as well; there is just
    // nothing to erase.
    const auto listed = std::find(garbages.begin(), garbages.end(), garb);
    if (listed != garbages.end())
        garbages.erase(listed);
    else if (!GuideManager::isDoGuide)
        return false;
    garb->isCollected = true;
    LitterStats& litter = RunState::Instance().litter;
    // The conditional picks the counter itself, so exactly one of the two goes up.
    ++(byTap ? litter.clearedByTap : litter.clearedByStaff);
    if (!garbageEffect.empty()) {
        if (engine::GameObject* effect = engine::Instantiate(garbageEffect, &gameObject())) {
            effect->transform().SetPosition(garb->transform().position());
            if (auto* skeletal = effect->GetComponent<SkeletalEffect>())
                skeletal->PlayOnceThenDelete();
        }
    }
    engine::Destroy(&garb->gameObject());
    return true;
}
