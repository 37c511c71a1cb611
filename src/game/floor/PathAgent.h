#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Seeker;
struct PathResult;
}  // namespace engine

// Walks a walking object along the path-finder's waypoints at `speed` and calls the arrival
// callbacks once at the end of each path. Needs an engine::Seeker on the same object (one is
// added when missing).
//
//   agent->onReachedCallback = {[this] { Arrived(); }};
//   agent->StartNewPath({2, 3, 0});   // answered after this frame's updates
//
// Used by patients (through PlayerBase) and by AbstractCharacter (staff, visitors).
class PathAgent : public engine::Component {
  public:
    using Callback = std::function<void()>;

    std::vector<Callback> onReachedCallback;
    engine::Vec2 destination;
    engine::Vec2 desiredVelocity;  // unit direction of the current step; zero when standing
    float speed = 2;               // world units per second
    float nextWaypointDistance = 0.1f;
    std::vector<engine::Vec2> path;  // waypoints of the path being walked
    bool hasPath = false;
    int currentWaypoint = 0;
    bool reachedEndofPath = false;
    bool isPaused = false;

    // Asks for a path to (x, y) of `newDist`; the previous path is walked until it arrives.
    void StartNewPath(engine::Vec3 newDist);
    // The path-finder's answer; an error keeps the previous path.
    void OnPathComplete(const engine::PathResult& p);
    void Pause(bool isPause) { isPaused = isPause; }
    bool IsReachedEndofCurrentPath() const { return reachedEndofPath; }
    engine::Seeker* seeker();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Step();    // one frame's walk towards the current waypoint
    void Arrive();  // the end of the path: the callbacks

    engine::Ref<engine::Seeker> seeker_;
};
