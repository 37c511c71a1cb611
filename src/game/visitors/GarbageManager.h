#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

class Garbage;

// Drops litter on the hall floor once the player has some prestige: every
// spawnGrabageInterval seconds one piece within 2 units of the origin, while fewer than
// maxGarbageAmount lie there. The cleaner finds and clears pieces through it:
//
//   if (Garbage* g = GarbageManager::Instance->FindNearbyGarbage(transform())) ...
//   GarbageManager::Instance->RecycleGarbage(g);
class GarbageManager : public engine::Component {
  public:
    static constexpr float kSpawnRadius = 2;
    static constexpr float kDepth = -5;
    static constexpr float kNoGarbageDistance = 9999;

    static inline engine::Ref<GarbageManager> Instance;

    std::string garbageTemplate = "Prefabs/Garbage";
    int unlockGarbagePrestige = 100;
    int maxGarbageAmount = 5;
    float spawnGrabageInterval = 60;
    std::vector<engine::Ref<Garbage>> garbages;                  // on the floor, in spawn order
    std::string garbageEffect = "Prefabs/Effects/GarbageClean";  // empty: none

    Garbage* CreateGarbage(engine::Vec3 pos);
    // The listed piece nearest to `origin` (the earliest of equally near ones), or null.
    Garbage* FindNearbyGarbage(const engine::Transform& origin);
    // Clears a listed piece (outside the tutorial an unlisted one is left alone); true when it
    // was cleared. The cleaner calls it plainly; a tap says so, for the run report.
    bool RecycleGarbage(Garbage* garb, bool byTap = false);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SpawnRoutine();
    void Prune();
};
