/*
 * Draws the day's tasks, counts progress on them and writes them back to the preferences. Loading
 * comes first: it either takes over the stored tasks or shuffles the table for new ones, and sets
 * the drawing time that decides when the next draw is due. Counting and claiming then work on the
 * records in memory and save the whole map after each call. The targets stay in the tables and are
 * looked up by task ID when progress arrives.
 */
#include "game/save/DailyTaskBoard.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/JsonMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/framework/SaturatingInt.h"
#include "game/save/Bean.h"
#include "game/save/SaveReader.h"

namespace {

constexpr size_t kDrawnPerDay = 5;

// A record with no progress and both flags false; only the ID and the type come from the table.
DailyTaskBean Fresh(const DailyTasks& task) {
    DailyTaskBean bean;
    bean.ID = task.ID;
    bean.TaskType = task.TargetType;
    return bean;
}

}  // namespace

void DailyTaskBoard::LoadDailyTaskBean(int loginDays) {
    const engine::DateTime now = engine::Clock::Now();
    // With no saved date the drawing counts as made at MinValue, so even stored tasks are too old
    // and a new draw follows.
    refreshTime_ =
        SaveReader::ReadInvariantDate(BeanKey(Bean::DailyTaskTime), engine::DateTime::MinValue());
    KeyedList<DailyTaskBean> stored;
    const bool hasStored =
        SaveReader::ReadWith(BeanKey(Bean::DailyTask), [&stored](const std::string& text) {
            for (auto& [key, bean] :
                 engine::JsonMap::ReadObjectMap<DailyTaskBean>(text, "prefs DailyTask")) {
                stored.Set(key, bean);
            }
        });
    // A drawing dated after now (the device clock was set ahead, then back) counts as drawn
    // now: the tasks are kept, and a new day comes 24 hours from now, not from that date.
    if (hasStored && refreshTime_ > now) {
        engine::Log::Error(std::string("Saved ") + BeanKey(Bean::DailyTaskTime) + " " +
                           refreshTime_.ToInvariantText() +
                           " is later than now; the daily tasks count from now");
        refreshTime_ = now;
        engine::PlayerPrefs::SetString(BeanKey(Bean::DailyTaskTime),
                                       refreshTime_.ToInvariantText());
    }
    // Whole days truncate toward zero: anything under 24 hours old is still today's drawing.
    if (hasStored && (refreshTime_ - now).WholeDays() >= 0) {
        // Drawn 23 hours ago, the difference is -23 hours, which is 0 whole days, and the tasks
        // stay; at 24 hours it is -1 and the draw below runs.
        beans_ = std::move(stored);
        return;
    }

    beans_.Clear();
    refreshTime_ = now;
    const DataManager& data = DataManager::Instance();
    std::vector<DailyTasks> drawable = data.GetAllCanUseDailysExLast(loginDays);
    // Fisher-Yates shuffle from the end: slot i swaps with one of slots 0 to i, so the first five
    // are a random pick without repeats. It relies on Range leaving out its upper bound: with 8
    // tasks the first step asks for Range(0, 8), and index 8 would be past the end.
    for (int i = static_cast<int>(drawable.size()) - 1; i >= 0; --i) {
        std::swap(drawable[static_cast<size_t>(i)],
                  drawable[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    }
    // Leaves the board empty with the new time in memory only; the saved time stays as it was, so
    // the next load tries to draw again.
    if (drawable.size() < kDrawnPerDay || data.AllDailyTasks().empty()) {
        return;
    }
    for (size_t i = 0; i < kDrawnPerDay; ++i) {
        beans_.Set(std::to_string(drawable[i].ID), Fresh(drawable[i]));
    }
    // The table's first row joins every draw on top of the five; the emptiness test above is what
    // makes front() valid.
    const DailyTasks& finishAll = data.AllDailyTasks().front();
    beans_.Set(std::to_string(finishAll.ID), Fresh(finishAll));
    SaveMap();
    engine::PlayerPrefs::SetString(BeanKey(Bean::DailyTaskTime), refreshTime_.ToInvariantText());
}

void DailyTaskBoard::AddDailyTaskFinishValue(int type, int value, int customerGroup) {
    const DataManager& data = DataManager::Instance();
    for (auto& [key, bean] : beans_) {
        if (bean.TaskType != type) {
            continue;
        }
        const DailyTasks* found = data.FindDailyTasks(bean.ID);
        if (found == nullptr) {
            // A drawn task the tables no longer hold (after an update): it stays in the save,
            // counts nothing and is redrawn with the next day.
            engine::Log::Error("DailyTasks: drawn task " + std::to_string(bean.ID) +
                               " is not in Datas/DailyTasks");
            continue;
        }
        const DailyTasks& task = *found;
        // A task with Npc -1 counts for any patient type; the default customerGroup of -1 reaches
        // only those tasks.
        if (task.Npc != -1 && task.Npc != customerGroup) {
            continue;
        }
        // Progress keeps counting after the target.
        bean.CurrentValue = SaturatingInt::Add(bean.CurrentValue, value);
        // Only the first crossing resets the claim. With a target of 3, going from 2 to 4 finishes
        // the task unclaimed; a later step to 5 leaves Geted alone, so a claimed reward stays
        // claimed.
        if (bean.CurrentValue >= task.Target && !bean.Finished) {
            bean.Finished = true;
            bean.Geted = false;
        }
    }
    SaveMap();
}

void DailyTaskBoard::SetDailyTaskFinishGeted(int id, bool value) {
    if (DailyTaskBean* bean = beans_.Find(std::to_string(id))) {
        bean->Geted = value;
    }
    SaveMap();
}

bool DailyTaskBoard::GetDailyTaskCanBeGet() const {
    for (const auto& [key, bean] : beans_) {
        if (bean.Finished && !bean.Geted) {
            return true;
        }
    }
    return false;
}

const DailyTaskBean* DailyTaskBoard::Find(int id) const {
    return beans_.Find(std::to_string(id));
}

// Leaves the drawing time out, so progress and claims never lengthen the day.
void DailyTaskBoard::SaveMap() const {
    engine::PlayerPrefs::SetString(BeanKey(Bean::DailyTask),
                                   engine::JsonMap::WriteObjectMap(beans_, beansText_));
}
