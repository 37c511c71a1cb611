/*
 * Switches a staff member between work and rest, counting each switch so that steps from an
 * earlier shift can be recognised.
 */
#include "game/staff/AbstractEmployee.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/floor/AbstractCharacter.h"

void AbstractEmployee::Awake() {
    RestPosition = transform().position().xy();
    if (!character)
        character = gameObject().GetComponent<AbstractCharacter>();
    if (!character)
        character = gameObject().AddComponent<AbstractCharacter>();
}

void AbstractEmployee::StartWork() {
    // Counts up even when already working, so a repeated call also outdates pending steps.
    ++shift_;
    IsWorking = true;
    if (restEffect)
        restEffect->SetActive(false);
}

void AbstractEmployee::StartRest() {
    ++shift_;
    IsWorking = false;
    if (restEffect)
        restEffect->SetActive(true);
}
