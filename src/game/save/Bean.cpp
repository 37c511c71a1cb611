/*
 * Turns a Bean value into the preference key it is saved under, by position in a name table that
 * must keep the enum's order.
 */
#include "game/save/Bean.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<const char*, 30> kNames = {
    "Min",
    "Language",
    "Sound",
    "PlayerGold",
    "PlayerPrestige",
    "PlayerSilver",
    "PlayerLoginDay",
    "PlayerLoginTime",
    "Adorn",
    "Illness",
    "Employee",
    "EmployeeADLock",
    "Customer",
    "Advertise",
    "AdvertiseCDTime",
    "DailyTask",
    "DailyTaskTime",
    "MainTask",
    "CurrentMainTask",
    "CurrentMainTaskVersion",
    "Dialog",
    "ADDialog",
    "TipBalance",
    "TipTimestamp",
    "ADLevel",
    "GUIDE",
    "GUIDEAD009",
    "AppointmentTask",
    "Bag",
    "TherapeuticCentre",
};

}  // namespace

const char* BeanKey(Bean bean) {
    // Min is -1, so one is added to get the table index: PlayerGold is 2 and reads entry 3, and
    // TherapeuticCentre, 28, reads the last, 29.
    const int index = static_cast<int>(bean) + 1;
    if (index < 0 || index >= static_cast<int>(kNames.size())) {
        return "";
    }
    return kNames[static_cast<size_t>(index)];
}

std::string EnumName(Bean bean) {
    const char* key = BeanKey(bean);
    return key != nullptr && key[0] != '\0' ? key : std::to_string(static_cast<int>(bean));
}
