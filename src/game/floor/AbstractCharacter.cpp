/*
 * Passes walk orders on to the path agent and, once per frame, gives the figure the agent's
 * desired velocity as its direction. Awake fills both references first, and null checks guard
 * their use, so a character lacking an agent or a figure skips that half of a call.
 */
#include "game/floor/AbstractCharacter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

REGISTER_COMPONENT(AbstractCharacter) {
    type.Field("navAgent", &AbstractCharacter::navAgent)
        .Field("avatar", &AbstractCharacter::avatar);
}

void AbstractCharacter::Awake() {
    // A missing agent is added to the object, while a missing figure is only searched for and may
    // stay null.
    if (!navAgent) {
        navAgent = gameObject().GetComponent<PathAgent>();
        if (!navAgent)
            navAgent = gameObject().AddComponent<PathAgent>();
    }
    if (!avatar)
        avatar = gameObject().GetComponentInChildren<SkeletalFigure>(true);
}

void AbstractCharacter::SetDestination(engine::Vec2 pos, std::function<void()> OnArrived) {
    if (!navAgent)
        return;
    navAgent->StartNewPath({pos.x, pos.y, 0});
    // Drops the callback of the previous walk, which would otherwise fire on reaching the new
    // destination.
    navAgent->onReachedCallback.clear();
    if (OnArrived)
        navAgent->onReachedCallback.push_back(std::move(OnArrived));
}

bool AbstractCharacter::IsReachedEndofCurrentPath() const {
    return navAgent && navAgent->IsReachedEndofCurrentPath();
}

void AbstractCharacter::CancelDestinationCallback() {
    if (navAgent)
        navAgent->onReachedCallback.clear();
}

void AbstractCharacter::Stand() {
    if (navAgent)
        navAgent->Pause(true);
}

void AbstractCharacter::CarryOn() {
    if (navAgent)
        navAgent->Pause(false);
}

void AbstractCharacter::SetWalkSpeedMultiple(float mul) {
    if (navAgent)
        navAgent->speed = mul;
    if (avatar)
        avatar->SetAnimPlaySpeed(mul);
}

void AbstractCharacter::Update() {
    PathAgent* agent = navAgent.get();
    SkeletalFigure* figure = avatar.get();
    if (agent != nullptr && figure != nullptr)
        figure->SetCurDirection(agent->desiredVelocity);
}
