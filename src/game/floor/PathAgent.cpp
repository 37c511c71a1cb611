#include "game/floor/PathAgent.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/PathResult.h"
#include "engine/path/Seeker.h"

REGISTER_COMPONENT(PathAgent) {
    type.Field("speed", &PathAgent::speed)
        .Field("nextWaypointDistance", &PathAgent::nextWaypointDistance);
}

engine::Seeker* PathAgent::seeker() {
    if (!seeker_) {
        engine::Seeker* found = GetComponent<engine::Seeker>();
        if (found == nullptr)
            found = gameObject().AddComponent<engine::Seeker>();
        seeker_ = found;
    }
    return seeker_.get();
}

// A walk may be asked for in the frame the object was made, so the seeker is known from Awake.
void PathAgent::Awake() {
    seeker();
}

void PathAgent::Start() {
    seeker();
}

void PathAgent::StartNewPath(engine::Vec3 newDist) {
    destination = newDist.xy();
    engine::Seeker* s = seeker();
    if (s == nullptr)
        return;
    s->StartPath(destination, [self = engine::Ref<PathAgent>(this)](const engine::PathResult& p) {
        if (self)
            self->OnPathComplete(p);
    });
}

void PathAgent::OnPathComplete(const engine::PathResult& p) {
    if (p.error)
        return;
    path = p.waypoints;
    hasPath = true;
    currentWaypoint = 0;
}

void PathAgent::Update() {
    if (isPaused) {
        desiredVelocity = {};
        return;
    }
    if (!hasPath)
        return;  // most agents most frames: kept short
    if (currentWaypoint < static_cast<int>(path.size())) {
        Step();
        return;
    }
    if (!reachedEndofPath)
        Arrive();
    desiredVelocity = {};
}

void PathAgent::Step() {
    const int count = static_cast<int>(path.size());
    reachedEndofPath = false;
    engine::Transform& t = transform();
    const engine::Vec3 at = t.position();
    const engine::Vec2 here = at.xy();
    // Waypoints already within reach are passed without steering at them: a new path starts
    // where the agent stood when it asked, a step behind, and turning back to it is a jitter.
    float distance = engine::Vec2::Distance(here, path[static_cast<size_t>(currentWaypoint)]);
    while (currentWaypoint < count - 1 && distance < nextWaypointDistance) {
        ++currentWaypoint;
        distance = engine::Vec2::Distance(here, path[static_cast<size_t>(currentWaypoint)]);
    }
    const engine::Vec2 w = path[static_cast<size_t>(currentWaypoint)];
    desiredVelocity = (w - here).Normalized();
    if (distance < nextWaypointDistance)
        ++currentWaypoint;
    // Never step past the waypoint: a long frame would overshoot and turn the figure back.
    const float step = std::min(speed * engine::Time::deltaTime(), distance);
    const engine::Vec2 move = desiredVelocity * step;
    t.SetPosition(at + engine::Vec3{move.x, move.y, 0});  // Translate, without asking again
}

void PathAgent::Arrive() {
    reachedEndofPath = true;
    hasPath = false;
    path.clear();
    currentWaypoint = 0;
    // Callbacks may start a new walk or replace the list, so run a copy.
    const std::vector<Callback> callbacks = onReachedCallback;
    for (const Callback& callback : callbacks) {
        if (callback)
            callback();
    }
}
