/*
 * Holds one patient type as plain data, with the field list that names its JSON keys.
 */
#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"

// A patient type.
struct Customer {
    int ID = 0;
    // The value DataManager::GetCustomer searches by; ID plays no part there, and the first record
    // with a matching Group wins.
    int Group = 0;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string MasterUnlock;
    int UnlockPrestige = -1;
    std::string UnlockAdorn = "-1";  // "group,position|group,position"
    int UnlockLetter = 0;
    int UnlockHair = -1;
    int UnlockAdvertise = 0;
    std::string HairChose = "-1";
    std::string SkillDesc = "-1";
    int SkillTpye = 0;
    std::string SkillVal;
    int Story = 0;
    int reward = 0;
    int type = 0;
    std::string AppointmentTask;

    static const engine::JsonFields<Customer>& Fields();
};
