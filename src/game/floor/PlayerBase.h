#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/floor/IQueueUp.h"
#include "game/floor/PathAgent.h"

namespace engine {
class SkeletonAnimation;
}

// The walking base of a patient: a path agent for the walk and a skeletal figure on a child
// object (so that turning the figure leaves the bubble above it unmirrored). It stands in
// queues (IQueueUp) by walking to its slot.
class PlayerBase : public engine::Component, public IQueueUp {
  public:
    static constexpr const char* kWalk = "zoulu";
    static constexpr const char* kIdle = "daiji";
    // IsInPosition's tolerance, world units.
    static constexpr float kInPosition = 0.1f;

    engine::Ref<engine::SkeletonAnimation> figureAnimation;
    engine::Ref<PathAgent> navAgent;
    float speed = 0.7f;  // world units per second
    int flipX = 0;       // facing for the next arrival: -1 left, 1 right, 0 keep

    // Walks to `pos`; on arrival `OnArrived` (if any) runs, then OnReached.
    virtual void SetDestination(engine::Vec2 pos, std::function<void()> OnArrived);
    // The arrival step.
    virtual void OnReached() = 0;

    void OnEnqueue(GuestQueue& queue) override;
    void SetQueuePosition(engine::Vec2 pos) override;
    bool IsInPosition(engine::Vec2 pos) const override;
    void OnDequeue() override;

    // Plays `name` on track 0 of the figure; a loop already playing is not restarted.
    void SetFigureAnimation(const std::string& name, bool loops = true);
    // The figure's x scale: -1 faces left, 1 right.
    void SetFacing(float flip);
    float Facing() const;
    bool IsWalking() const;

    void Awake() override;

  protected:
    // Drops the path being walked and asks for a new one; `callbacks` run on arrival. The old
    // path is dropped so that its end cannot fire the new arrival early.
    void WalkTo(engine::Vec2 pos, std::vector<PathAgent::Callback> callbacks);
};
