#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One level of a staff member; position 0 of a group is the not-yet-hired state.
struct Employee {
    int ID = 0;
    int Group = 0;
    int Region = 0;
    std::string Name;
    std::string Description;
    int Level = 0;
    int UpdateCost = 0;
    int UpdateTime = 0;  // minutes
    int PrestigeAddition = 0;
    int IsTipAddition = -1;
    std::string SkillDesc;
    float SkillVal1 = 0;
    float SkillVal2 = 0;
    float SkillVal3 = 0;
    int WorkTime = 0;  // seconds
    int RestTime = 0;  // seconds
    std::string Dialog;
    int Unlock = 0;

    static const engine::JsonFields<Employee>& Fields();
};
