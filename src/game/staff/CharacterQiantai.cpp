/*
 * Keeps the receptionist walking in an endless loop: Start calls Wander, reaching the waypoint
 * calls Arrived, and Arrived schedules the next Wander. The callbacks hold a Ref and test it,
 * since the component may be gone when they run.
 */
#include "game/staff/CharacterQiantai.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/floor/AbstractCharacter.h"

REGISTER_COMPONENT(CharacterQiantai) {
    type.Field("WayPoints", &CharacterQiantai::WayPoints)
        .Field("character", &CharacterQiantai::character);
}

void CharacterQiantai::Awake() {
    if (!character)
        character = gameObject().GetComponent<AbstractCharacter>();
    if (!character)
        character = gameObject().AddComponent<AbstractCharacter>();
}

void CharacterQiantai::Start() {
    Wander();
}

void CharacterQiantai::Wander() {
    if (WayPoints.empty() || !character)
        return;
    // The index is a public field and may not fit the list, so a bad one starts over at the first
    // waypoint.
    if (currentWayPoint < 0 || currentWayPoint >= static_cast<int>(WayPoints.size()))
        currentWayPoint = 0;
    character->SetDestination(WayPoints[static_cast<size_t>(currentWayPoint)],
                              [self = engine::Ref<CharacterQiantai>(this)] {
                                  if (self)
                                      self->Arrived();
                              });
}

void CharacterQiantai::Arrived() {
    // With three waypoints, index 2 becomes 3 % 3 = 0.
    currentWayPoint = (currentWayPoint + 1) % static_cast<int>(WayPoints.size());
    if (engine::Random::Range(0, 9) <= 4 && character && character->avatar) {
        SkeletalFigure& figure = *character->avatar;
        // Off while the single animation plays; its callback turns it on again.
        figure.autoSwitchIdleWalk = false;
        figure.PlayAnimOnce(kouhong, [self = engine::Ref<CharacterQiantai>(this)] {
            if (self && self->character && self->character->avatar)
                self->character->avatar->autoSwitchIdleWalk = true;
        });
    }
    // The pause counts from the arrival, not from the end of the animation.
    Invoke("Wander", engine::Random::Range(kPauseMin, kPauseMax),
           [self = engine::Ref<CharacterQiantai>(this)] {
               if (self)
                   self->Wander();
           });
}
