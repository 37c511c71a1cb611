#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/floor/AbstractCharacter.h"
#include "game/staff/AbstractEmployee.h"

// The scene-file fields every staff kind shares; each kind registers them first:
//
//   REGISTER_COMPONENT(EmployeeHushi) {
//       RegisterEmployeeFields(type);
//       type.Custom("WanderArea", ...);
//   }
template <class T>
void RegisterEmployeeFields(engine::ComponentType<T>& type) {
    type.Field("GroupId", &AbstractEmployee::GroupId)
        .Field("restEffect", &AbstractEmployee::restEffect)
        .Field("character", &AbstractEmployee::character);
}
