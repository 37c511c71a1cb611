#include "game/economy/TipIncome.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/prefs/PrefsTransaction.h"
#include "game/config/DataManager.h"
#include "game/save/BeanManager.h"

namespace {

constexpr int64_t kMaxBalance = std::numeric_limits<int>::max();

int ToBalance(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, kMaxBalance));
}

// SkillVal1 truncated toward zero; a value that is no number adds nothing.
int64_t WholePart(float value) {
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(static_cast<double>(value));
    return static_cast<int64_t>(
        std::clamp(whole, -static_cast<double>(kMaxBalance), static_cast<double>(kMaxBalance)));
}

// The sum of `field` over the owned levels of one facility group.
template <class Field>
int64_t OwnedSum(const BeanManager& store, const std::vector<Adorn>& levels, Field field) {
    int64_t sum = 0;
    if (levels.empty())
        return sum;
    const int group = levels.front().Group;
    // Owned levels are marked by position in the group (the first record may be level 0 or 1).
    for (size_t position = 0; position < levels.size(); ++position) {
        if (store.GetAdornLvUnlock(group, static_cast<int>(position)))
            sum += levels[position].*field;
    }
    return sum;
}

}  // namespace

int TipIncome::Rate(const DataManager& data, const BeanManager& store) {
    int64_t rate = 0;
    for (const auto& [key, levels] : data.Adorns())
        rate += OwnedSum(store, levels, &Adorn::TipAddition);
    for (const auto& [key, bean] : store.GetAllEmployeeBean()) {
        if (bean.lv < 1)
            continue;
        const Employee* row = data.GetEmployee(bean.groupId, bean.lv);
        if (row != nullptr && row->IsTipAddition != -1)
            rate += WholePart(row->SkillVal1);
    }
    return ToBalance(rate);
}

int TipIncome::Capacity(const DataManager& data, const BeanManager& store) {
    const std::vector<Adorn>* levels = data.GetAdorns(kTipBoxGroup);
    return levels != nullptr ? ToBalance(OwnedSum(store, *levels, &Adorn::TipMax)) : 0;
}

int TipIncome::Credit(int balance, engine::TimeSpan elapsed, int rate, int capacity) {
    const int64_t start = std::max(balance, 0);
    const int64_t minutes = elapsed.WholeMinutes();
    if (minutes <= 0 || rate <= 0)
        return static_cast<int>(start);
    const int64_t room = int64_t{capacity} - start;
    if (room <= 0)
        return ToBalance(std::min<int64_t>(start, capacity));
    // Compared by division: years away at a high rate must not overflow before the cap.
    if (minutes > room / rate)
        return capacity;
    return ToBalance(start + minutes * rate);
}

TipIncome::Minute TipIncome::AddMinute(int balance, int rate, int capacity) {
    const int64_t next = int64_t{std::max(balance, 0)} + std::max(rate, 0);
    if (next > capacity)
        return {std::max(capacity, 0), true};
    return {static_cast<int>(next), false};
}
