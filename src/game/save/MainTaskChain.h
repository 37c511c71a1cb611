#pragma once

#include "game/config/KeyedList.h"
#include "game/save/MainTaskBean.h"
#include "game/save/TaskType.h"

class BeanManager;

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
};
