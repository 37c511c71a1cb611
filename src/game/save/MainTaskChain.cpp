/*
 * Keeps the player's place in the main task chain and a record for each task, and tests goals
 * against the save store. Load reads the position, the records and the table version, then either
 * fills in missing tasks or converts the records to the newer tables. Progress comes in through
 * AddMainTaskProgress, which reads each goal from the table's text and asks GoalMet whether it is
 * reached. Changes end in Save, which writes position, version and records together, because the
 * position means something only for the tables it was made with.
 */
#include "game/save/MainTaskChain.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundKeyException.h"
#include "game/framework/SaturatingInt.h"
#include "game/save/Bean.h"
#include "game/save/BeanManager.h"
#include "game/save/SaveReader.h"

namespace {

MainTaskBean Fresh(int id) {
    MainTaskBean bean;
    bean.ID = id;
    return bean;
}

std::string Key(int id) {
    return std::to_string(id);
}

// The exception type matters: CountOf catches invalid_argument and shows no count, while
// AddMainTaskProgress lets it through to its caller.
[[noreturn]] void Unreadable(const MainTask& task, const char* member, const std::string& text) {
    throw std::invalid_argument("Datas/MainTask: task " + std::to_string(task.ID) + ", member " +
                                member + ": \"" + text + "\" is not what its type needs");
}

int TypeOf(const MainTask& task) {
    const auto type = engine::JsonConvert::ParseInt(task.FinishedType);
    if (!type) {
        Unreadable(task, "FinishedType", task.FinishedType);
    }
    return *type;
}

// The numbers of Finished: "n", "g,p" ...; exactly `count` of them.
std::vector<int> Targets(const MainTask& task, size_t count) {
    std::vector<int> numbers;
    size_t start = 0;
    // For "3,5" the first pass reads "3" and moves start to 2; the second finds no comma, so comma
    // - start is a huge count that substr cuts at the end of the text, giving "5". After a
    // trailing comma start equals the length, which substr accepts and answers with empty text.
    while (true) {
        const size_t comma = task.Finished.find(',', start);
        const auto number = engine::JsonConvert::ParseInt(
            std::string_view(task.Finished).substr(start, comma - start));
        if (!number) {
            Unreadable(task, "Finished", task.Finished);
        }
        numbers.push_back(*number);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (numbers.size() != count) {
        Unreadable(task, "Finished", task.Finished);
    }
    return numbers;
}

// Looks in the list because GetEmployeeBean is not const; a group without a record counts as not
// hired.
bool StaffAtLeast(const BeanManager& store, int group, int lv) {
    const EmployeeBean* bean = store.GetAllEmployeeBean().Find(Key(group));
    return bean != nullptr && bean->lv >= lv;
}

// Tests one task's goal, and for the counting types also moves its ProgressVal. The facility,
// illness and staff goals ignore value and look at the store's present state, so the store must
// already hold the change when progress is reported.
bool GoalMet(const MainTask& task, TaskType type, MainTaskBean& bean, int value,
             const BeanManager& store) {
    switch (type) {
        case TaskType::ADORN: {
            const auto t = Targets(task, 2);
            return store.GetAdornLvUnlock(t[0], t[1]);
        }
        case TaskType::ILLNESS: {
            const auto t = Targets(task, 2);
            return store.GetIllnessLv(t[0]) >= t[1];
        }
        case TaskType::EMPLOYEE: {
            const auto t = Targets(task, 2);
            return StaffAtLeast(store, t[0], t[1]);
        }
        case TaskType::ADVERTISE:
        case TaskType::ADVERTISEX15:
        case TaskType::PINGJIA: {
            const int target = Targets(task, 1)[0];
            bean.ProgressVal = SaturatingInt::Add(bean.ProgressVal, value);
            return bean.ProgressVal >= target;
        }
        // Finished is a selector and a target here: "1,3" needs a total of 3. A selector other
        // than 0 or 1 counts nothing and never finishes.
        case TaskType::UNLOCKNEWSCENE: {
            const auto t = Targets(task, 2);
            if (t[0] != 0 && t[0] != 1) {
                return false;
            }
            bean.ProgressVal = SaturatingInt::Add(bean.ProgressVal, value);
            return bean.ProgressVal >= t[1];
        }
        // Here value is the new total, not a step: 5 and then 7 leaves 7, not 12.
        case TaskType::H: {
            const int target = Targets(task, 1)[0];
            bean.ProgressVal = value;
            return bean.ProgressVal >= target;
        }
        default:
            return false;
    }
}

}  // namespace

std::string MainTaskCount::Text() const {
    return std::to_string(value) + "/" + std::to_string(target);
}

// Gives the count to display, or none for types that do not count and for rows whose type or goal
// cannot be read.
std::optional<MainTaskCount> MainTaskChain::CountOf(const MainTask& task,
                                                    const MainTaskBean& bean) {
    int target = 0;
    try {
        switch (static_cast<TaskType>(TypeOf(task))) {
            case TaskType::ADVERTISE:
            case TaskType::ADVERTISEX15:
            case TaskType::PINGJIA:
            case TaskType::H:
                target = Targets(task, 1)[0];
                break;
            case TaskType::UNLOCKNEWSCENE:
                target = Targets(task, 2)[1];
                break;
            default:
                return std::nullopt;
        }
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // Also keeps the clamp below valid, since its upper bound must not be under 0.
    if (target <= 0)
        return std::nullopt;
    // Progress runs on past the target, so 20 of 16 shows as 16/16. A finished task shows the full
    // target even if its stored progress is lower.
    const int value = bean.Finised ? target : std::clamp(bean.ProgressVal, 0, target);
    return MainTaskCount{value, target};
}

void MainTaskChain::Load() {
    const DataManager& data = DataManager::Instance();
    currentTask_ = SaveReader::ReadInt(BeanKey(Bean::CurrentMainTask), 0);
    records_.Clear();
    SaveReader::ReadWith(BeanKey(Bean::MainTask), [this](const std::string& text) {
        // Read into a local first, so records_ stays empty unless the whole map parses.
        KeyedList<MainTaskBean> read;
        for (auto& [key, bean] :
             engine::JsonMap::ReadObjectMap<MainTaskBean>(text, "prefs MainTask")) {
            read.Set(key, bean);
        }
        records_ = std::move(read);
    });
    // A save without a version counts as made for the current tables and is not converted.
    currentVersion_ =
        SaveReader::ReadInt(BeanKey(Bean::CurrentMainTaskVersion), data.LastVersion());

    // Tasks added to the tables without a version change get fresh records here; records already
    // saved keep their state.
    if (currentVersion_ >= data.LastVersion()) {
        for (const MainTask& task : data.MainTasks()) {
            if (!records_.Contains(Key(task.ID))) {
                records_.Set(Key(task.ID), Fresh(task.ID));
            }
        }
        Save();
        return;
    }
    ConvertToLastVersion();
}

// The saved chain was made for older tables: find the task the player was on among the new
// tasks by its goal, and count everything before it as done and claimed.
void MainTaskChain::ConvertToLastVersion() {
    const DataManager& data = DataManager::Instance();
    for (auto& [key, bean] : records_) {
        if (bean.Finised && bean.ID <= currentTask_ - 1) {
            bean.GetReward = true;
        }
    }

    const std::vector<MainTask> previous = data.GetAllPreviousTask(data.LastVersion());
    // With no saved records (none yet, or an unreadable map) the old chain's length stands in.
    const int known =
        records_.Empty() ? static_cast<int>(previous.size()) : static_cast<int>(records_.Size());
    // Past the end, the last old task serves as the anchor: with 10 records and currentTask_ 12, k
    // is 9. As k then differs from currentTask_, no state is carried over.
    const int k = std::max(0, std::min(currentTask_, known - 1));
    // Only the task the player was on carries its state over; a player past the end of the old
    // chain starts the first new task afresh.
    MainTaskBean remembered;
    if (const MainTaskBean* saved = records_.Find(Key(k)); saved && k == currentTask_) {
        remembered = *saved;
    }
    // previous is indexed by position while the records are found by ID, so task IDs must count up
    // from 0 in table order.
    const MainTask* anchor =
        static_cast<size_t>(k) < previous.size() ? &previous[static_cast<size_t>(k)] : nullptr;

    KeyedList<MainTaskBean> converted;
    // If no new task has the same goal and type, the old number is kept; if several do, the last
    // one wins.
    int match = k;
    for (const MainTask& task : data.MainTasks()) {
        converted.Set(Key(task.ID), Fresh(task.ID));
        if (anchor != nullptr && task.Finished == anchor->Finished &&
            task.FinishedType == anchor->FinishedType) {
            match = task.ID;
        }
    }
    // A player on old task 4, found again as new task 6, continues at 6. One who had finished 10
    // old tasks (currentTask_ 10) is anchored on task 9; if that is now 14, the next task is 15.
    const bool finishedOldChain = currentTask_ >= static_cast<int>(previous.size());
    currentTask_ = match + (finishedOldChain ? 1 : 0);

    for (auto& [key, bean] : converted) {
        if (bean.ID <= currentTask_ - 1) {
            bean.Finised = true;
            bean.GetReward = true;
        }
    }
    // Finds nothing when the position lies past the last new task; there is then no state to
    // restore.
    if (MainTaskBean* current = converted.Find(Key(currentTask_))) {
        current->Finised = remembered.Finised;
        current->GetReward = remembered.GetReward;
        current->ProgressVal = remembered.ProgressVal;
    }
    records_ = std::move(converted);
    // Must be set before Save, or the next load would convert the already converted records again.
    currentVersion_ = data.LastVersion();
    Save();
}

const MainTaskBean& MainTaskChain::GetMainTaskBean(int id) const {
    const MainTaskBean* bean = records_.Find(Key(id));
    if (bean == nullptr) {
        throw NotFoundKeyException("'" + Key(id) + "' is not in MainTaskBean");
    }
    return *bean;
}

MainTaskBean& MainTaskChain::Record(int id) {
    MainTaskBean* bean = records_.Find(Key(id));
    if (bean == nullptr) {
        throw NotFoundKeyException("'" + Key(id) + "' is not in MainTaskBean");
    }
    return *bean;
}

// The ID is not checked against the records: one past the last task is how a finished chain is
// held.
void MainTaskChain::SetCurrentMainTask(int id) {
    currentTask_ = id;
    Save();
}

// Answers false instead of throwing for an ID outside the chain, because GetCurrMainTaskFinish
// asks about the current task even when that is past the end.
bool MainTaskChain::GetMainTaskFinish(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= records_.Size()) {
        return false;
    }
    const MainTaskBean* bean = records_.Find(Key(id));
    return bean != nullptr && bean->Finised;
}

// Unlike GetMainTaskFinish, throws NotFoundKeyException for an ID without a record.
bool MainTaskChain::GetMainTaskGetReward(int id) const {
    return GetMainTaskBean(id).GetReward;
}

void MainTaskChain::SetMainTaskFinish(int id, bool value) {
    Record(id).Finised = value;
    Save();
}

void MainTaskChain::SetMainTaskGetReward(int id, bool value) {
    Record(id).GetReward = value;
    Save();
}

// Goes through all records, not just the current task's, so a later task can gather progress or
// finish before the player gets to it. Records of other types are left untouched, and the save
// happens once after the loop.
void MainTaskChain::AddMainTaskProgress(int value, TaskType type, const BeanManager& store) {
    const DataManager& data = DataManager::Instance();
    for (auto& [key, bean] : records_) {
        const MainTask& task = data.GetMainTask(bean.ID);
        if (TypeOf(task) != static_cast<int>(type)) {
            continue;
        }
        if (GoalMet(task, type, bean, value, store)) {
            bean.Finised = true;
            bean.GetReward = false;
        }
    }
    Save();
}

void MainTaskChain::Save() const {
    // The current task must never point into records of another version.
    engine::PrefsTransaction transaction;
    engine::PlayerPrefs::SetInt(BeanKey(Bean::CurrentMainTask), currentTask_);
    engine::PlayerPrefs::SetInt(BeanKey(Bean::CurrentMainTaskVersion), currentVersion_);
    engine::PlayerPrefs::SetString(BeanKey(Bean::MainTask),
                                   engine::JsonMap::WriteObjectMap(records_, recordsText_));
    transaction.Commit();
}
