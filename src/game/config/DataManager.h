#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/Achieve.h"
#include "game/config/Adorn.h"
#include "game/config/Customer.h"
#include "game/config/DailyTasks.h"
#include "game/config/Employee.h"
#include "game/config/GameSettings.h"
#include "game/config/Illness.h"
#include "game/config/KeyedList.h"
#include "game/config/MainTask.h"
#include "game/config/SpecialGuestName.h"

// The read-only design tables, loaded once from "Datas/<Type>" and the tuning asset.
//
// Lists of a group are looked up by the group id; a group or position that is not there gives
// null. Lookups by id that must succeed throw NotFoundKeyException.
class DataManager {
  public:
    // Where the documents come from: resource path ("Datas/Adorn") to text, nullopt when missing.
    using TableSource = std::function<std::optional<std::string>(std::string_view path)>;

    // The tables, loaded from the resources (logging "Initialize DataManager") when nobody has
    // created them yet.
    static DataManager& Instance();
    static bool HasInstance();
    // Loads the tables and makes them the instance (the boot; tests pass their own documents).
    // Throws NotFoundFilesException for a missing document, engine::JsonMapError for one that
    // does not map; the previous instance stays then.
    static DataManager& Create(TableSource source = {});
    // Forgets the tables and the tuning asset (tests).
    static void ResetForTests();

    // The tuning asset, loaded from the resource "GameSettings" on first access.
    static ::GameSettings& GameSettings();
    // Puts a tuning asset in place without loading one (tests).
    static void UseGameSettings(const ::GameSettings& settings);

    // Facilities.
    const std::vector<Adorn>* GetAdorns(int group) const;
    const Adorn* GetAdorn(int group, int lv) const;
    const KeyedList<std::vector<Adorn>>& Adorns() const { return adorns_; }

    // Illnesses.
    const std::vector<Illness>* GetIllness(int group) const;
    const Illness* GetIllness(int group, int lv) const;
    const KeyedList<std::vector<Illness>>& Illnesses() const { return illness_; }

    // Staff.
    const std::vector<Employee>* GetEmployees(int group) const;
    const Employee* GetEmployee(int group, int lv) const;
    const KeyedList<std::vector<Employee>>& Employees() const { return employees_; }

    // Patient types.
    const Customer& GetCustomer(int group) const;
    const std::vector<Customer>& Customers() const { return customers_; }

    // Main tasks (only those of the current version).
    const MainTask& GetMainTask(int id) const;
    std::vector<MainTask> GetAllPreviousTask(int version) const;
    const std::vector<MainTask>& MainTasks() const { return mainTasks_; }
    int LastVersion() const { return lastVersion_; }

    // Daily tasks.
    const DailyTasks& GetDailyTasks(int id) const;
    // nullptr when the table has no such task.
    const DailyTasks* FindDailyTasks(int id) const;
    // Those that may be drawn on the given login day.
    std::vector<DailyTasks> GetAllCanUseDailysExLast(int loginDays) const;
    const std::vector<DailyTasks>& AllDailyTasks() const { return dailyTasks_; }

    // Achievements.
    const std::vector<Achieve>* GetAchieves(int group) const;
    const Achieve* GetAchieve(int group, int id) const;
    const KeyedList<std::vector<Achieve>>& Achieves() const { return achieves_; }
    const std::vector<Achieve>& AchieveLists() const { return achieveLists_; }

    // Special visitors: seconds until the next appearance (random), and the prestige needed.
    int GetSpecialCustomerShowTime(SpecialGuestName name) const;
    int GetSpecialCustomerUnlockForPrestige(SpecialGuestName name) const;

  private:
    struct CreateKey {
        explicit CreateKey() = default;
    };

  public:
    // Only through Create: the key is private.
    DataManager(CreateKey, const TableSource& source);

  private:
    KeyedList<std::vector<Adorn>> adorns_;
    KeyedList<std::vector<Illness>> illness_;
    KeyedList<std::vector<Employee>> employees_;
    KeyedList<std::vector<Achieve>> achieves_;
    std::vector<Achieve> achieveLists_;
    std::vector<Customer> customers_;
    std::vector<MainTask> mainTasks_;
    int lastVersion_ = 0;
    std::vector<DailyTasks> dailyTasks_;
};
