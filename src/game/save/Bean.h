#pragma once

#include <string>

// The save store's keys: each key is the name of its value.
enum class Bean {
    Min = -1,
    Language = 0,
    Sound = 1,
    PlayerGold = 2,
    PlayerPrestige = 3,
    PlayerSilver = 4,
    PlayerLoginDay = 5,
    PlayerLoginTime = 6,
    Adorn = 7,
    Illness = 8,
    Employee = 9,
    EmployeeADLock = 10,
    Customer = 11,
    Advertise = 12,
    AdvertiseCDTime = 13,
    DailyTask = 14,
    DailyTaskTime = 15,
    MainTask = 16,
    CurrentMainTask = 17,
    CurrentMainTaskVersion = 18,
    Dialog = 19,
    ADDialog = 20,
    TipBalance = 21,
    TipTimestamp = 22,
    ADLevel = 23,
    GUIDE = 24,
    GUIDEAD009 = 25,
    AppointmentTask = 26,
    Bag = 27,
    TherapeuticCentre = 28,
};

// The preference key of a value: its name ("PlayerSilver"); "" for a value outside the list.
const char* BeanKey(Bean bean);
// The key, or the number as text for a value outside the list.
std::string EnumName(Bean bean);
