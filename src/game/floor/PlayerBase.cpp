/*
 * Joins a path agent, which does the walking, to a skeletal figure, which shows it. SetDestination
 * builds the list of arrival callbacks and WalkTo installs it in place of the old one, so an
 * interrupted walk loses its callbacks. Queue slots arrive through SetQueuePosition and take the
 * same route. Awake finds or adds the agent; without one, WalkTo only changes the animation.
 */
#include "game/floor/PlayerBase.h"

#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/TrackEntry.h"

void PlayerBase::Awake() {
    if (!figureAnimation)
        figureAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!navAgent) {
        PathAgent* agent = GetComponent<PathAgent>();
        if (agent == nullptr)
            agent = gameObject().AddComponent<PathAgent>();
        navAgent = agent;
    }
    navAgent->speed = speed;
}

void PlayerBase::WalkTo(engine::Vec2 pos, std::vector<PathAgent::Callback> callbacks) {
    SetFigureAnimation(kWalk);
    if (!navAgent)
        return;
    PathAgent& agent = *navAgent;
    agent.path.clear();
    agent.hasPath = false;
    agent.currentWaypoint = 0;
    agent.reachedEndofPath = false;
    agent.onReachedCallback = std::move(callbacks);
    agent.StartNewPath({pos.x, pos.y, 0});
}

void PlayerBase::SetDestination(engine::Vec2 pos, std::function<void()> OnArrived) {
    std::vector<PathAgent::Callback> callbacks;
    if (OnArrived)
        callbacks.push_back(std::move(OnArrived));
    // Pushed last so that OnReached sees what OnArrived has set. The agent runs a copy of the
    // list, so OnReached follows even when OnArrived starts another walk.
    callbacks.push_back([self = engine::Ref<PlayerBase>(this)] {
        if (self)
            self->OnReached();
    });
    WalkTo(pos, std::move(callbacks));
}

void PlayerBase::OnEnqueue(GuestQueue&) {}

void PlayerBase::OnDequeue() {}

void PlayerBase::SetQueuePosition(engine::Vec2 pos) {
    SetDestination(pos, nullptr);
}

bool PlayerBase::IsInPosition(engine::Vec2 pos) const {
    return engine::Vec2::Distance(transform().position().xy(), pos) < kInPosition;
}

bool PlayerBase::IsWalking() const {
    return navAgent && navAgent->hasPath;
}

void PlayerBase::SetFigureAnimation(const std::string& name, bool loops) {
    engine::SkeletonAnimation* figure = figureAnimation.get();
    if (figure == nullptr || !figure->IsValid())
        return;
    // Only loops are spared a restart; a one-shot plays from the beginning each time.
    if (loops) {
        auto current = figure->state().GetCurrent(0);
        if (current && current->loop && current->name() == name)
            return;
    }
    figure->SetAnimation(0, name, loops);
}

void PlayerBase::SetFacing(float flip) {
    if (!figureAnimation)
        return;
    engine::Transform& t = figureAnimation->transform();
    const engine::Vec3 s = t.localScale();
    // Only the sign changes, so the figure keeps its size: x scale -0.5 with flip 1 becomes 0.5. A
    // flip of 0 faces right.
    const float size = s.x < 0 ? -s.x : s.x;
    t.SetLocalScale({flip < 0 ? -size : size, s.y, s.z});
}

float PlayerBase::Facing() const {
    if (!figureAnimation)
        return 1;
    return figureAnimation->transform().localScale().x < 0 ? -1.0f : 1.0f;
}
