#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

class AbstractCharacter;

// The receptionist at the front desk: never hired, no shifts. It walks its waypoints in turn,
// at each one puts on lipstick 5 times in 9, and walks on after 8 to 14 s.
class CharacterQiantai : public engine::Component {
  public:
    static constexpr float kPauseMin = 8;
    static constexpr float kPauseMax = 14;
    static constexpr const char* kouhong = "tukouhong";

    std::vector<engine::Vec2> WayPoints;
    int currentWayPoint = 0;
    engine::Ref<AbstractCharacter> character;  // found on the object when unset

    void Wander();

    void Awake() override;
    void Start() override;

  private:
    void Arrived();
};
