/*
 * Advances the upgrade wait and the rest dial by one frame, from the due times in the saved record
 * and the durations in the level rows. It holds no state: the caller keeps isUpdateCD between
 * frames, and a true answer tells it to redraw. Null parts are skipped, so a caller may pass only
 * those it has.
 */
#include "game/ui/EmployeeTimers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/EmployeeBean.h"

namespace {
const Employee* Row(const std::vector<Employee>& levels, int lv) {
    return lv >= 0 && lv < static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(lv)]
                                                           : nullptr;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}
}  // namespace

std::string EmployeeTimers::WaitText(int64_t seconds) {
    // Whole days drop out: 90061 seconds, a little over 25 hours, reads "01:01:01".
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t secs = seconds % 60;
    std::string text;
    for (const int64_t part : {hours, minutes, secs}) {
        if (!text.empty())
            text += ':';
        if (part < 10)
            text += '0';
        text += std::to_string(part);
    }
    return text;
}

bool EmployeeTimers::Step(const std::vector<Employee>& levels, const EmployeeBean& bean,
                          bool& isUpdateCD, const Parts& parts, engine::DateTime now) {
    if (bean.lv <= 0)
        return false;
    bool refresh = false;
    const int64_t waitLeft = (bean.cdTime - now).WholeSeconds();
    if (waitLeft > 0) {
        if (parts.waitText != nullptr)
            parts.waitText->SetText(WaitText(waitLeft));
        // The wait belongs to the upgrade out of the previous level, so its length is in row lv -
        // 1, times 60 to get seconds. UpdateTime 10 gives 600; with 150 left the bar stands at
        // 0.75.
        const Employee* from = Row(levels, bean.lv - 1);
        const double wait = from != nullptr ? from->UpdateTime * 60.0 : 0;
        if (parts.waitFill != nullptr && wait > 0)
            parts.waitFill->SetFillAmount(static_cast<float>((wait - waitLeft) / wait));
        isUpdateCD = true;
    } else if (isUpdateCD) {
        isUpdateCD = false;
        refresh = true;
    }

    const int64_t restLeft = (bean.workDueTime - now).WholeSeconds();
    if (restLeft <= 0)
        return refresh;
    if (bean.workState == 0) {
        Show(parts.dial, true);
        // The rest length comes from the current level's row, in seconds: RestTime 60 with 15 left
        // gives a fill of 0.75 and a needle angle of -180.
        const Employee* row = Row(levels, bean.lv);
        const double rest = row != nullptr ? row->RestTime : 0;
        const float fill = rest > 0 ? static_cast<float>((rest - restLeft) / rest) : 0;
        if (parts.dialFill != nullptr)
            parts.dialFill->SetFillAmount(fill);
        if (parts.needle != nullptr)
            parts.needle->SetLocalRotation(NeedleAngle(fill));
        Show(parts.badge, false);
    } else {
        // The dial of the last rest goes with it.
        Show(parts.dial, false);
        Show(parts.badge, true);
    }
    return refresh;
}
