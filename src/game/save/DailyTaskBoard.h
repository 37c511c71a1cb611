#pragma once

#include "engine/core/DateTime.h"
#include "engine/json/ObjectMapWriter.h"
#include "game/config/KeyedList.h"
#include "game/save/DailyTaskBean.h"

// Today's daily tasks: five drawn from the table plus the task of finishing them, kept for 24
// hours from the drawing (on the device clock). Kept by the save store.
class DailyTaskBoard {
  public:
    // Keeps the stored tasks while they are less than 24 hours old, else draws anew for the
    // given login day. With fewer than five drawable tasks the day has none (nothing is written).
    void LoadDailyTaskBean(int loginDays);

    const KeyedList<DailyTaskBean>& Beans() const { return beans_; }
    engine::DateTime RefreshTime() const { return refreshTime_; }

    // Counts value on every task of the target type (type 8 only for its own patient type).
    void AddDailyTaskFinishValue(int type, int value, int customerGroup = -1);
    void SetDailyTaskFinishGeted(int id, bool value);
    bool GetDailyTaskCanBeGet() const;
    const DailyTaskBean* Find(int id) const;

  private:
    void SaveMap() const;

    KeyedList<DailyTaskBean> beans_;
    engine::DateTime refreshTime_;
    // Saved on every count; only the tasks that moved are written again.
    mutable engine::ObjectMapWriter<DailyTaskBean> beansText_;
};
