#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/floor/PathAgent.h"
#include "game/floor/SkeletalFigure.h"

// A walking character of the floor (staff, special visitors): a PathAgent for the walk and a
// SkeletalFigure kept in step with it (idle or walk, facing). Staff and visitor components hold
// one as their `character`:
//
//   character->SetDestination(spot, [this] { StartWork(); });
//   character->Stand();  ...  character->CarryOn();
//
// The agent and the figure are looked up on the object (and its children) when not set.
class AbstractCharacter : public engine::Component {
  public:
    engine::Ref<PathAgent> navAgent;
    engine::Ref<SkeletalFigure> avatar;

    // Walks to `pos`; `OnArrived` becomes the only arrival callback (none clears it).
    void SetDestination(engine::Vec2 pos, std::function<void()> OnArrived);
    bool IsReachedEndofCurrentPath() const;
    void CancelDestinationCallback();
    void Stand();
    void CarryOn();
    // Sets the walking speed to `mul` itself (units per second) and the figure's playback speed.
    void SetWalkSpeedMultiple(float mul);

    void Awake() override;
    void Update() override;
};
