#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/ObjectMapWriter.h"
#include "game/config/KeyedList.h"
#include "game/framework/CallbackList.h"
#include "game/save/TaskReward.h"
#include "game/tasks/AchieveBean.h"
#include "game/tasks/AchieveData.h"

// Tiered achievements: one definition per group of the achievement table and one saved
// progress record per group under "AchieveBeanList" (written and flushed on every change).
//
// Records of groups the table no longer defines are kept in the store but take part in no
// query over all groups. Progress or queries for a group without definition or record throw
// NotFoundKeyException; tier reads past the last tier throw std::out_of_range.
class AchieveManager {
  public:
    static constexpr const char* kPrefsKey = "AchieveBeanList";
    static constexpr int kStaffLevelType = 10;

    // Created on first use ("Initialize AchieveManager").
    static AchieveManager& Instance();
    static bool HasInstance();
    static void ResetForTests();

    // Raised after progress changes.
    static CallbackList<>& UpdateAchieveProgress();

    void UpdateAchieve(int group, int value, bool isEquals = false);
    // A staff group reached a level: the first staff-level achievement of that group takes
    // the level from the save store.
    void UpdateAchieveEmployee(int group, int value);

    const AchieveData& GetAchieveData(const std::string& key) const;
    const AchieveBean& GetAchieveBean(int group) const;
    bool GetAchieveDone(int group) const;
    bool CanGetReward(int group) const;
    bool GetTaskCanBeGet() const;
    int GetRewardeNum(int group) const;
    std::string GetAchieveName(int group) const;
    std::string GetAchieveProgressTxt(int group) const;
    float GetAchieveFillAmount(int group) const;
    // The claim of the current tier: [RewardType, Reward], then the group moves to its next
    // tier and the records are written.
    std::pair<int, int> GetRewarde(int group);

    // Groups with both a definition and a record, in table order (what a list shows).
    std::vector<int> GetAchieveGroups() const;
    const KeyedList<AchieveBean>& AchieveBeans() const { return beans_; }

  private:
    struct CreateKey {
        explicit CreateKey() = default;
    };

  public:
    explicit AchieveManager(CreateKey);

  private:
    AchieveBean& Record(int group);
    const AchieveData& Definition(int group) const;
    void Save() const;

    KeyedList<AchieveData> definitions_;
    KeyedList<AchieveBean> beans_;
    // Saved on every progress; only the groups that moved are written again.
    mutable engine::ObjectMapWriter<AchieveBean> beansText_;
};
