/*
 * Loads the design tables into one shared instance and answers lookups on them. The constructor
 * reads every table through a TableSource; facilities, illnesses, staff and achievements are filed
 * by group, while patient types and tasks stay in flat lists searched from the front. The tuning
 * settings are a separate object, loaded on first use, so Create leaves them alone. Returned
 * pointers and references point into the instance and end with it when Create replaces it or
 * ResetForTests drops it.
 */
#include "game/config/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/JsonTable.h"
#include "game/config/NotFoundKeyException.h"

namespace {

// Held in a function static, so it exists whenever the first caller asks, whatever the start-up
// order of other statics.
std::unique_ptr<DataManager>& TheInstance() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

std::optional<GameSettings>& TheSettings() {
    static std::optional<GameSettings> settings;
    return settings;
}

std::optional<std::string> FromResources(std::string_view path) {
    return engine::Resources::LoadText(path);
}

template <class Record>
void AddByGroup(KeyedList<std::vector<Record>>& map, const std::vector<Record>& records) {
    // Appending keeps the table order within a group, and that order is what FindLevel indexes.
    // The key is the group number as text: group 12 is filed under "12".
    for (const Record& record : records) {
        map.GetOrAdd(std::to_string(record.Group)).push_back(record);
    }
}

template <class Record>
const std::vector<Record>* FindGroup(const KeyedList<std::vector<Record>>& map, int group) {
    return map.Find(std::to_string(group));
}

template <class Record>
const Record* FindLevel(const KeyedList<std::vector<Record>>& map, int group, int lv) {
    // lv is a position counted from 0: a group of three records answers 0 to 2, while 3 or -1
    // gives null. The sign is tested before the cast, which would turn -1 into a huge index.
    const std::vector<Record>* list = FindGroup(map, group);
    if (list == nullptr || lv < 0 || static_cast<size_t>(lv) >= list->size()) {
        return nullptr;
    }
    return &(*list)[static_cast<size_t>(lv)];
}

std::string NotFoundIn(int key, const char* document) {
    return "'" + std::to_string(key) + "' not find in " + document;
}

}  // namespace

DataManager& DataManager::Instance() {
    if (!TheInstance()) {
        engine::Log::Info("Initialize DataManager");
        Create();
    }
    return *TheInstance();
}

bool DataManager::HasInstance() {
    return TheInstance() != nullptr;
}

DataManager& DataManager::Create(TableSource source) {
    if (!source) {
        source = &FromResources;
    }
    // The new tables are built in full before the assignment, so a throw while loading leaves the
    // old instance in place.
    TheInstance() = std::make_unique<DataManager>(CreateKey{}, source);
    return *TheInstance();
}

void DataManager::ResetForTests() {
    TheInstance().reset();
    TheSettings().reset();
}

::GameSettings& DataManager::GameSettings() {
    if (!TheSettings()) {
        engine::Log::Info("Initialize GameSetting");
        TheSettings() = ::GameSettings::Load();
    }
    // The reference is writable and shared: FrameworkInit stores its start-up flags through it.
    return *TheSettings();
}

void DataManager::UseGameSettings(const ::GameSettings& settings) {
    TheSettings() = settings;
}

DataManager::DataManager(CreateKey, const TableSource& source) {
    AddByGroup(adorns_, JsonTable::GetJsonTable<Adorn>(source, "Adorn"));
    AddByGroup(illness_, JsonTable::GetJsonTable<Illness>(source, "Illness"));
    customers_ = JsonTable::GetJsonTable<Customer>(source, "Customer");
    AddByGroup(employees_, JsonTable::GetJsonTable<Employee>(source, "Employee"));

    const std::vector<MainTask> mainTasks = JsonTable::GetJsonTable<MainTask>(source, "MainTask");
    if (mainTasks.empty()) {
        throw engine::JsonMapError("Datas/MainTask", "", "",
                                   "no records: the first one carries MaxPatchVersion");
    }
    // The first record sets the newest version in use, so it must be read before the filter below.
    // With 2 there, tasks of PatchV 1 and 2 are kept and those of 3 are dropped, after which
    // GetMainTask throws for their ids.
    lastVersion_ = mainTasks.front().MaxPatchVersion;
    for (const MainTask& task : mainTasks) {
        if (task.PatchV <= lastVersion_) {
            mainTasks_.push_back(task);
        }
    }

    dailyTasks_ = JsonTable::GetJsonTable<DailyTasks>(source, "DailyTasks");
    achieveLists_ = JsonTable::GetJsonTable<Achieve>(source, "Achieve");
    // The same records are kept twice: achieveLists_ in table order, achieves_ as copies by group.
    AddByGroup(achieves_, achieveLists_);
}

const std::vector<Adorn>* DataManager::GetAdorns(int group) const {
    const auto* list = FindGroup(adorns_, group);
    // Only the whole-list lookup logs an unknown group; GetAdorn returns null silently.
    if (list == nullptr) {
        engine::Log::Error("GetAdorns is null!!!");
    }
    return list;
}

const Adorn* DataManager::GetAdorn(int group, int lv) const {
    return FindLevel(adorns_, group, lv);
}

const std::vector<Illness>* DataManager::GetIllness(int group) const {
    return FindGroup(illness_, group);
}

const Illness* DataManager::GetIllness(int group, int lv) const {
    return FindLevel(illness_, group, lv);
}

const std::vector<Employee>* DataManager::GetEmployees(int group) const {
    const auto* list = FindGroup(employees_, group);
    if (list == nullptr) {
        engine::Log::Error("GetEmployees is null!!!");
    }
    return list;
}

const Employee* DataManager::GetEmployee(int group, int lv) const {
    return FindLevel(employees_, group, lv);
}

const Customer& DataManager::GetCustomer(int group) const {
    for (const Customer& customer : customers_) {
        if (customer.Group == group) {
            return customer;
        }
    }
    throw NotFoundKeyException(NotFoundIn(group, "Customer.json"));
}

const MainTask& DataManager::GetMainTask(int id) const {
    for (const MainTask& task : mainTasks_) {
        if (task.ID == id) {
            return task;
        }
    }
    throw NotFoundKeyException(NotFoundIn(id, "MainTask.json"));
}

std::vector<MainTask> DataManager::GetAllPreviousTask(int version) const {
    std::vector<MainTask> previous;
    for (const MainTask& task : mainTasks_) {
        // Strictly older: version 3 gives tasks of PatchV 1 and 2. Tasks the constructor dropped
        // cannot appear, however high the version.
        if (task.PatchV < version) {
            previous.push_back(task);
        }
    }
    return previous;
}

const DailyTasks* DataManager::FindDailyTasks(int id) const {
    for (const DailyTasks& task : dailyTasks_) {
        if (task.ID == id) {
            return &task;
        }
    }
    return nullptr;
}

const DailyTasks& DataManager::GetDailyTasks(int id) const {
    if (const DailyTasks* task = FindDailyTasks(id)) {
        return *task;
    }
    throw NotFoundKeyException(NotFoundIn(id, "DailyTasks.json"));
}

std::vector<DailyTasks> DataManager::GetAllCanUseDailysExLast(int loginDays) const {
    std::vector<DailyTasks> drawable;
    // The first record is the task of finishing the others: never drawn.
    for (size_t i = 1; i < dailyTasks_.size(); ++i) {
        const DailyTasks& task = dailyTasks_[i];
        // -1 has to be excluded by name, since it would pass the day comparison. On login day 3,
        // tasks with DayofNum 1 or 3 qualify and one with 4 does not.
        if (task.DayofNum != -1 && task.DayofNum <= loginDays) {
            drawable.push_back(task);
        }
    }
    return drawable;
}

const std::vector<Achieve>* DataManager::GetAchieves(int group) const {
    return FindGroup(achieves_, group);
}

// Despite its name, id is a position in the group counted from 0, not Achieve::ID.
const Achieve* DataManager::GetAchieve(int group, int id) const {
    return FindLevel(achieves_, group, id);
}

int DataManager::GetSpecialCustomerShowTime(SpecialGuestName name) const {
    const SpecialGuestData& data = GameSettings().GetSpecialGuestData(name);
    constexpr int kNever = std::numeric_limits<int>::max();
    // This exit also protects the loop below, which could not end if no roll were under OddsShow.
    if (data.OddsShow <= 0) {
        // No roll could ever succeed; the visitor simply does not come.
        engine::Log::Error("GameSettings: special visitor " +
                           std::to_string(static_cast<int>(name)) +
                           " has OddsShow <= 0 and never appears");
        return kNever;
    }
    const int from = static_cast<int>(data.CDTime.x);
    const int to = static_cast<int>(data.CDTime.y);
    int64_t minutes = 0;
    // Each pass adds one random wait, then rolls for the visit. With OddsShow 30, waits of 5 and 7
    // minutes and rolls of 60 and 12, the first roll fails, the second succeeds, and the result is
    // 12 * 60 = 720 seconds.
    do {
        minutes += engine::Random::Range(from, to);
    } while (engine::Random::Range(0, 100) >= data.OddsShow);
    // The sum is 64-bit so that the product can be clamped before narrowing; above 35791394
    // minutes the seconds no longer fit an int and kNever is returned.
    return static_cast<int>(std::clamp<int64_t>(minutes * 60, 0, kNever));
}

int DataManager::GetSpecialCustomerUnlockForPrestige(SpecialGuestName name) const {
    return GameSettings().GetSpecialGuestData(name).UnlockPrestige;
}
