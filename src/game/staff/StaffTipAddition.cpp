/*
 * Adds up a tip rate over the saved staff groups, using the row at each hired group's current
 * level.
 */
#include "game/staff/StaffTipAddition.h"

#include "game/config/DataManager.h"
#include "game/save/BeanManager.h"

int StaffTipAddition() {
    int rate = 0;
    const DataManager& data = DataManager::Instance();
    for (const auto& [key, bean] : BeanManager::Instance().GetAllEmployeeBean()) {
        if (bean.lv < 1)
            continue;
        const Employee* row = data.GetEmployee(bean.groupId, bean.lv);
        // Each value is truncated before it is added: 2.9 and 1.9 give 3, not 4.
        if (row != nullptr && row->IsTipAddition != -1)
            rate += static_cast<int>(row->SkillVal1);
    }
    return rate;
}
