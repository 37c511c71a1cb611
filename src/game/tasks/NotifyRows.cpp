// The task and achievement progress each notification kind stands for. The event hub calls
// these rows through the slot it owns, so it names neither the save store nor the tasks.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonConvert.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskType.h"
#include "game/tasks/AchieveManager.h"

namespace {

std::string KindName(Notify kind) {
    const char* name = NotifyName(kind);
    return name != nullptr ? name : std::to_string(static_cast<int>(kind));
}

bool Present(Notify kind, const std::vector<std::string>& texts, size_t index) {
    if (index < texts.size()) {
        return true;
    }
    engine::Log::Error("Notify " + KindName(kind) + ": text " + std::to_string(index) +
                       " is missing");
    return false;
}

// Texts are decimal 32-bit integers; one that is not is reported and its row skipped.
std::optional<int> Number(Notify kind, const std::vector<std::string>& texts, size_t index) {
    if (!Present(kind, texts, index)) {
        return std::nullopt;
    }
    const auto value = engine::JsonConvert::ParseInt(texts[index]);
    if (!value) {
        engine::Log::Error("Notify " + KindName(kind) + ": text " + std::to_string(index) + " \"" +
                           texts[index] + "\" is not a 32-bit decimal integer");
    }
    return value;
}

bool AllDigits(std::string_view text) {
    size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// A collected amount beyond the 32-bit range counts as the range's end.
std::optional<int> SaturatedAmount(Notify kind, const std::vector<std::string>& texts,
                                   size_t index) {
    if (!Present(kind, texts, index)) {
        return std::nullopt;
    }
    const std::string& text = texts[index];
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    if (const auto value = engine::JsonConvert::ParseInt64(text)) {
        return static_cast<int>(std::clamp(*value, kMin, kMax));
    }
    if (AllDigits(text)) {
        return static_cast<int>(text[0] == '-' ? kMin : kMax);
    }
    return Number(kind, texts, index);
}

int PrestigeTotal() {
    const int64_t prestige = BeanManager::Instance().GetPlayerPrestige();
    return static_cast<int>(std::clamp<int64_t>(prestige, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void Apply(Notify kind, const std::vector<std::string>& texts) {
    // Only the rows that touch the store create it.
    const auto store = []() -> BeanManager& { return BeanManager::Instance(); };
    switch (kind) {
        case Notify::Junk:
            store().AddDailyTaskFinishValue(1, 1);
            AchieveManager::Instance().UpdateAchieve(600, 1);
            break;
        case Notify::GetOutThief:
            store().AddDailyTaskFinishValue(4, 1);
            AchieveManager::Instance().UpdateAchieve(800, 1);
            break;
        case Notify::GetOutBully:
            store().AddDailyTaskFinishValue(3, 1);
            AchieveManager::Instance().UpdateAchieve(700, 1);
            break;
        case Notify::ShouQian:
            if (const auto amount = SaturatedAmount(kind, texts, 0)) {
                store().AddDailyTaskFinishValue(5, *amount);
            }
            AchieveManager::Instance().UpdateAchieve(400, 1);
            break;
        case Notify::Prestige:
            AchieveManager::Instance().UpdateAchieve(1000, PrestigeTotal(), true);
            break;
        case Notify::ClickAdvertise:
            store().AddDailyTaskFinishValue(6, 1);
            store().AddMainTaskProgress(1, TaskType::ADVERTISE);
            AchieveManager::Instance().UpdateAchieve(100, 1);
            break;
        case Notify::KanbingFinish:
            store().AddDailyTaskFinishValue(7, 1);
            if (const auto group = Number(kind, texts, 0)) {
                store().AddDailyTaskFinishValue(8, 1, *group);
            }
            AchieveManager::Instance().UpdateAchieve(900, 1);
            break;
        case Notify::UnlockAdorn:
            AchieveManager::Instance().UpdateAchieve(200, 1);
            break;
        case Notify::UnlockNewCustomer:
            AchieveManager::Instance().UpdateAchieve(300, 1);
            break;
        case Notify::UnlockSpecAdorn:
            store().AddMainTaskProgress(-1, TaskType::ADORN);
            break;
        case Notify::UpgradeEmpolyee: {
            store().AddMainTaskProgress(0, TaskType::EMPLOYEE);
            const auto group = Number(kind, texts, 0);
            const auto lv = Number(kind, texts, 1);
            if (group && lv) {
                AchieveManager::Instance().UpdateAchieveEmployee(*group, *lv);
            }
            break;
        }
        case Notify::UpgradeIllness: {
            store().AddMainTaskProgress(0, TaskType::ILLNESS);
            const auto lv = Number(kind, texts, 1);
            if (lv && *lv == 1) {
                AchieveManager::Instance().UpdateAchieve(500, 1);
            }
            break;
        }
        default:
            break;
    }
}

// Installed before main() runs, so every notification of the run counts.
[[maybe_unused]] const bool kInstalled = (HandleManager::SetRows(&Apply), true);

}  // namespace
