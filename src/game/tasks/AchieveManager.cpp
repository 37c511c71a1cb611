/*
 * Tracks progress and claimed tiers of the achievement groups. The constructor folds the
 * configured tier records into one definition per group, gives each a fresh bean and lays the
 * saved beans over them. Updates change a bean's value, queries compare it with the target of the
 * tier at taskProgress, and GetRewarde moves on to the next tier. Both maps are keyed by the group
 * number as text, and the accessors throw NotFoundKeyException for a group they lack. Changes are
 * saved to PlayerPrefs as one text holding all beans.
 */
#include "game/tasks/AchieveManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/JsonMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundKeyException.h"
#include "game/framework/SaturatingInt.h"
#include "game/save/BeanManager.h"
#include "game/save/SaveReader.h"

namespace {

// Held by pointer, so HasInstance can test for the manager without creating it and ResetForTests
// can drop it.
std::unique_ptr<AchieveManager>& TheInstance() {
    static std::unique_ptr<AchieveManager> instance;
    return instance;
}

std::string Key(int group) {
    return std::to_string(group);
}

std::string NotFound(int group, const char* what) {
    return "'" + Key(group) + "' is not in " + what;
}

}  // namespace

AchieveManager& AchieveManager::Instance() {
    if (!TheInstance()) {
        engine::Log::Info("Initialize AchieveManager");
        TheInstance() = std::make_unique<AchieveManager>(CreateKey{});
    }
    return *TheInstance();
}

bool AchieveManager::HasInstance() {
    return TheInstance() != nullptr;
}

void AchieveManager::ResetForTests() {
    TheInstance().reset();
    UpdateAchieveProgress().Clear();
}

// Kept outside the instance: subscribing does not create the manager, and ResetForTests has to
// clear the list separately.
CallbackList<>& AchieveManager::UpdateAchieveProgress() {
    static CallbackList<> list;
    return list;
}

AchieveManager::AchieveManager(CreateKey) {
    // A record's position within its group becomes its tier index, so the order of the configured
    // list matters: three records of one group fill slots 0, 1 and 2 of Description, TaskNum and
    // Reward.
    for (const Achieve& tier : DataManager::Instance().AchieveLists()) {
        AchieveData& data = definitions_.GetOrAdd(Key(tier.Group));
        data.Description.push_back(tier.Description);
        data.TaskNum.push_back(tier.Target);
        data.Reward.push_back(tier.Reward);
        data.ID = tier.ID;
        data.Group = tier.Group;
        data.Npc = tier.Npc;
        data.TaskType = tier.TargetType;
        data.RewardType = tier.RewardType;
    }
    // Defaults go in before the save is read, so a configured group that the save lacks starts at
    // zero instead of making lookups throw.
    for (const auto& [key, data] : definitions_) {
        AchieveBean bean;
        bean.groupId = data.Group;
        beans_.Set(key, bean);
    }
    const bool stored = SaveReader::ReadWith(kPrefsKey, [this](const std::string& text) {
        const auto read =
            engine::JsonMap::ReadObjectMap<AchieveBean>(text, std::string("prefs ") + kPrefsKey);
        // A saved bean replaces the default as a whole. One whose group is not configured stays in
        // the map and is written back, but GetAchieveGroups leaves it out.
        for (const auto& [key, bean] : read) {
            beans_.Set(key, bean);
        }
    });
    if (!stored) {
        Save();
    }
}

AchieveBean& AchieveManager::Record(int group) {
    AchieveBean* bean = beans_.Find(Key(group));
    if (bean == nullptr) {
        throw NotFoundKeyException(NotFound(group, "AchieveBeans"));
    }
    return *bean;
}

const AchieveBean& AchieveManager::GetAchieveBean(int group) const {
    const AchieveBean* bean = beans_.Find(Key(group));
    if (bean == nullptr) {
        throw NotFoundKeyException(NotFound(group, "AchieveBeans"));
    }
    return *bean;
}

const AchieveData& AchieveManager::Definition(int group) const {
    return GetAchieveData(Key(group));
}

const AchieveData& AchieveManager::GetAchieveData(const std::string& key) const {
    const AchieveData* data = definitions_.Find(key);
    if (data == nullptr) {
        throw NotFoundKeyException("'" + key + "' is not in Achieve");
    }
    return *data;
}

// With isEquals the value is replaced, otherwise added: a bean at 5 given 7 becomes 7 or 12. The
// addition saturates, so a large count stops at the limit instead of overflowing. Staff-level
// groups are passed over, since their value is set from the staff level in UpdateAchieveEmployee.
void AchieveManager::UpdateAchieve(int group, int value, bool isEquals) {
    AchieveBean& bean = Record(group);
    if (Definition(group).TaskType == kStaffLevelType) {
        return;
    }
    bean.value = isEquals ? value : SaturatingInt::Add(bean.value, value);
    // Listeners run before the save, and already see the new value when they query the manager.
    UpdateAchieveProgress().Invoke();
    Save();
}

// Here group is a staff group, matched against Npc; the achievement's own number is data.Group.
// The level is read from BeanManager, so that must be raised before this call. The first matching
// definition ends the search, and without a match nothing changes or is saved.
void AchieveManager::UpdateAchieveEmployee(int group, int /*value*/) {
    for (const auto& [key, data] : definitions_) {
        if (data.Npc != group || data.TaskType != kStaffLevelType) {
            continue;
        }
        AchieveBean& bean = Record(data.Group);
        bean.value = BeanManager::Instance().GetEmployeeLv(group);
        if (!data.TaskNum.empty() && bean.value >= data.TaskNum.front()) {
            UpdateAchieveProgress().Invoke();
        }
        Save();
        return;
    }
}

// taskProgress counts claimed tiers, so a group of 3 is done at 3. A negative count is treated as
// 0, which keeps the cast to an unsigned type from turning it into a huge number. A group without
// tiers counts as done.
bool AchieveManager::GetAchieveDone(int group) const {
    const int t = GetAchieveBean(group).taskProgress;
    return static_cast<size_t>(std::max(t, 0)) >= Definition(group).TaskNum.size();
}

// With targets 10, 50 and 100 and taskProgress 1, a value of 50 can be claimed and 49 cannot. The
// range is tested before the indexing, so the answer is false once all tiers are claimed.
bool AchieveManager::CanGetReward(int group) const {
    const AchieveBean& bean = GetAchieveBean(group);
    const AchieveData& data = Definition(group);
    const int t = bean.taskProgress;
    return t >= 0 && static_cast<size_t>(t) < data.TaskNum.size() &&
           bean.value >= data.TaskNum[static_cast<size_t>(t)];
}

bool AchieveManager::GetTaskCanBeGet() const {
    for (const int group : GetAchieveGroups()) {
        if (CanGetReward(group)) {
            return true;
        }
    }
    return false;
}

// Precondition: a tier is left to claim. Past the last tier, at() throws std::out_of_range.
int AchieveManager::GetRewardeNum(int group) const {
    return Definition(group).Reward.at(static_cast<size_t>(GetAchieveBean(group).taskProgress));
}

namespace {

// The tier shown: the one worked on, or the last once all are claimed.
size_t ShownTier(const AchieveBean& bean, const AchieveData& data) {
    // Tested before the clamp, which needs an upper bound of at least 0.
    if (data.TaskNum.empty()) {
        throw std::out_of_range("achievement group " + Key(data.Group) + " has no tiers");
    }
    const int last = static_cast<int>(data.TaskNum.size()) - 1;
    // With 3 tiers, a taskProgress of 3 shows tier 2, so a finished group keeps its last title and
    // target.
    return static_cast<size_t>(std::clamp(bean.taskProgress, 0, last));
}

}  // namespace

std::string AchieveManager::GetAchieveName(int group) const {
    const AchieveData& data = Definition(group);
    return data.Description[ShownTier(GetAchieveBean(group), data)];
}

std::string AchieveManager::GetAchieveProgressTxt(int group) const {
    const AchieveBean& bean = GetAchieveBean(group);
    const AchieveData& data = Definition(group);
    return std::to_string(bean.value) + "/" + std::to_string(data.TaskNum[ShownTier(bean, data)]);
}

float AchieveManager::GetAchieveFillAmount(int group) const {
    const AchieveBean& bean = GetAchieveBean(group);
    const AchieveData& data = Definition(group);
    const int target = data.TaskNum[ShownTier(bean, data)];
    // A target of 0 would divide by zero; such a tier is shown as full.
    if (target <= 0) {
        return 1.0f;
    }
    // Capped because progress may pass the target: 150 of 100 gives 1, and 25 of 100 gives 0.25.
    return std::min(1.0f, static_cast<float>(bean.value) / static_cast<float>(target));
}

// Callers ask CanGetReward first, since the value is not compared with the target here. The claim
// is recorded and saved, but the reward is only returned as type and amount; crediting it is up to
// the caller.
std::pair<int, int> AchieveManager::GetRewarde(int group) {
    AchieveBean& bean = Record(group);
    const AchieveData& data = Definition(group);
    // Read before the increment, because taskProgress still indexes the tier being claimed. With
    // none left, at() throws and the bean stays unchanged.
    const int reward = data.Reward.at(static_cast<size_t>(bean.taskProgress));
    ++bean.taskProgress;
    Save();
    return {data.RewardType, reward};
}

std::vector<int> AchieveManager::GetAchieveGroups() const {
    std::vector<int> groups;
    for (const auto& [key, data] : definitions_) {
        if (beans_.Contains(key)) {
            groups.push_back(data.Group);
        }
    }
    return groups;
}

void AchieveManager::Save() const {
    engine::PlayerPrefs::SetString(kPrefsKey, engine::JsonMap::WriteObjectMap(beans_, beansText_));
    engine::PlayerPrefs::Save();
}
