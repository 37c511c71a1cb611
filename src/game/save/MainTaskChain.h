#pragma once

#include <optional>
#include <string>

#include "engine/json/ObjectMapWriter.h"
#include "game/config/KeyedList.h"
#include "game/save/MainTaskBean.h"
#include "game/save/TaskType.h"

class BeanManager;
struct MainTask;

// How far a counted main task has come: its count so far (at most the goal) and its goal.
struct MainTaskCount {
    int value = 0;
    int target = 0;

    std::string Text() const;  // "8/16"
};

// The saved main task chain: one record per main task of the tables, the current task and the
// table version the records were made for. Kept by the save store.
class MainTaskChain {
  public:
    // Reads the saved chain, converting it when the tables have a newer version.
    void Load();

    const MainTaskBean& GetMainTaskBean(int id) const;
    int GetCurrentMainTask() const { return currentTask_; }
    void SetCurrentMainTask(int id);
    int CurrentVersion() const { return currentVersion_; }

    bool GetMainTaskFinish(int id) const;
    bool GetMainTaskGetReward(int id) const;
    void SetMainTaskFinish(int id, bool value);
    void SetMainTaskGetReward(int id, bool value);

    // The count of a task that counts (publicity uses, campaigns, prestige, screens, the
    // reported value); none for a single step (a purchase, a level) or a target that does not
    // read. A finished task shows its goal reached.
    static std::optional<MainTaskCount> CountOf(const MainTask& task, const MainTaskBean& bean);

    // Tests every task of the reported type against the store, or counts it; then writes.
    void AddMainTaskProgress(int value, TaskType type, const BeanManager& store);

    const KeyedList<MainTaskBean>& Records() const { return records_; }
    // Writes the current task, the version and then the records.
    void Save() const;

  private:
    MainTaskBean& Record(int id);
    void ConvertToLastVersion();

    KeyedList<MainTaskBean> records_;
    int currentTask_ = 0;
    int currentVersion_ = 0;
    // Every progress report saves the whole chain; only the records that moved are written again.
    mutable engine::ObjectMapWriter<MainTaskBean> recordsText_;
};
