#pragma once

#include <array>
#include <cstdint>

// The numbers a notification carries; each kind notes the ones it uses.
struct NotifyData {
    int group = 0;       // patient type, facility, illness or staff group
    int level = 0;       // a level, or a facility level's position
    int64_t amount = 0;  // acorns collected
};

// What gameplay reports to the event hub (HandleManager::OnNotify).
enum class Notify {
    Junk = 0,         // litter cleaned by a tap
    GetOutThief = 1,  // a thief driven out
    GetOutBully = 2,  // a troublemaker driven out
    GetOutRich = 3,
    Thief = 4,
    Bully = 5,
    MuchJunk = 6,
    Promoter = 7,
    FinishPromo = 8,
    FullTips = 9,
    ShouQian = 10,  // a group of coins collected: amount
    Prestige = 11,  // the wallet gained prestige
    LookAD = 12,
    ClickAdvertise = 13,  // the publicity button used
    Kanbing = 14,
    KanbingFinish = 15,    // a treated patient paid: group (the patient type)
    UnlockCustomer = 16,   // group (the patient type)
    UnlockAdorn = 17,      // the first purchase in a facility group
    UnlockSpecAdorn = 18,  // a facility level bought: group, level (its position)
    UpgradeAdorn = 19,
    UpgradeEmpolyee = 20,  // a staff level set: group, level
    UpgradeIllness = 21,   // an illness level set: group, level
    UnlockNewCustomer = 22,
};

inline constexpr int kNotifyCount = 23;

// The kind's name ("ShouQian"); nullptr outside 0 to 22.
inline const char* NotifyName(Notify kind) {
    static constexpr std::array<const char*, kNotifyCount> kNames = {"Junk",
                                                                     "GetOutThief",
                                                                     "GetOutBully",
                                                                     "GetOutRich",
                                                                     "Thief",
                                                                     "Bully",
                                                                     "MuchJunk",
                                                                     "Promoter",
                                                                     "FinishPromo",
                                                                     "FullTips",
                                                                     "ShouQian",
                                                                     "Prestige",
                                                                     "LookAD",
                                                                     "ClickAdvertise",
                                                                     "Kanbing",
                                                                     "KanbingFinish",
                                                                     "UnlockCustomer",
                                                                     "UnlockAdorn",
                                                                     "UnlockSpecAdorn",
                                                                     "UpgradeAdorn",
                                                                     "UpgradeEmpolyee",
                                                                     "UpgradeIllness",
                                                                     "UnlockNewCustomer"};
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kNotifyCount ? kNames[static_cast<size_t>(index)] : nullptr;
}
