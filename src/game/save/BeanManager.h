#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/config/KeyedList.h"
#include "game/save/AdornBean.h"
#include "game/save/Currency.h"
#include "game/save/CustomerBean.h"
#include "game/save/DailyTaskBoard.h"
#include "game/save/EmployeeBean.h"
#include "game/save/IllnessBean.h"
#include "game/save/MainTaskChain.h"
#include "game/save/TaskType.h"

// The save store: the player's wallet, login days, tip box, per-group records and tasks, kept
// in engine::PlayerPrefs under the Bean keys and written at once on every change. A change of
// several keys (the wallet, a start's load) is one transaction; a player action that changes
// several records runs these inside its own (game/actions/PlayerAction.h).
//
// Record maps are keyed by the group id as decimal text, in stored order with groups new to
// the tables after. A saved value that does not parse is logged by its key, kept beside it as
// "<key>.unreadable", and that key alone starts over from its default.
class BeanManager {
  public:
    // The store, loading it (tables first) when nobody has created it yet.
    static BeanManager& Instance();
    static bool HasInstance();
    // Loads every saved record and makes the store the instance (the boot, tests).
    static BeanManager& Create();
    static void ResetForTests();

    // The language setting; setting it stores nothing but raises the language-changed list.
    static int Language();
    static void SetLanguage(int language);

    // Wallet. A spend larger than the balance is refused: false, nothing changed or raised.
    int64_t GetPlayerSilver() const { return currency_.PlayerSilver; }
    int64_t GetPlayerGold() const { return currency_.PlayerGold; }
    int64_t GetPlayerPrestige() const { return currency_.PlayerPrestige; }
    bool AddPlayerSilver(int64_t amount);
    bool AddPlayerGold(int64_t amount);
    bool AddPlayerPrestige(int64_t amount);
    // 0 acorns, 1 prestige, 2 gold; false for any other kind.
    bool AddPlayerCurrency(int kind, int64_t amount);
    void SavePlayerCurrency() const;
    int GetPlayerLoginDays() const { return currency_.PlayerLoginDay; }
    const Currency& playerCurrency() const { return currency_; }

    // Tip box (read and written straight through the preference store).
    int TipBalance() const;
    void SetTipBalance(int balance);
    // Absent reads as today at midnight.
    engine::DateTime TipTimestamp() const;
    void SetTipTimestamp(engine::DateTime time);

    // Facilities.
    const AdornBean& GetAdornBean(int group) const;
    bool GetAdornLvUnlock(int group, int position) const;
    void SetAdornStatus(int group, int position);
    void SetSelectAdorn(int group, int position);
    int64_t GetAdornOutPut(int group) const;
    int64_t GetAdornOtherOutCost(int group) const;
    const KeyedList<AdornBean>& AdornBeans() const { return adornBeans_; }

    // Illnesses.
    const IllnessBean& GetIllnessBean(int group) const;
    int GetIllnessLv(int group) const;  // -1 when absent
    void SetIllnessLv(int group, int lv);
    std::vector<IllnessBean> GetUnlockedIllness() const;
    const KeyedList<IllnessBean>& IllnessBeans() const { return illnessBeans_; }

    // Staff.
    EmployeeBean& GetEmployeeBean(int group);
    const KeyedList<EmployeeBean>& GetAllEmployeeBean() const { return employeeBeans_; }
    int GetEmployeeLv(int group) const;
    void SetEmployeeLv(int group, int lv);
    int GetEmployeeState(int group) const;
    void SetEmployeeState(int group, int state);
    engine::DateTime GetEmployeeDueTime(int group) const;
    void SetEmployeeDueTime(int group, engine::DateTime time);
    // The end of the seniority wait after an upgrade; written at once.
    void SetEmployeeCdTime(int group, engine::DateTime time);

    // Patient types.
    bool GetCustomerUnlock(int group) const;
    void SetCustomerUnlock(int group, bool unlocked);
    std::vector<int> GetUnlockedCustomers() const;
    // The selector applied to the record, or its result type's default when the group is absent.
    template <class Selector>
    auto GetCustomerProp(int group, Selector selector) const {
        using Result = decltype(selector(std::declval<const CustomerBean&>()));
        const CustomerBean* bean = customerBeans_.Find(std::to_string(group));
        return bean != nullptr ? selector(*bean) : Result{};
    }
    void SetCustomerBeanProp(int group, const std::function<void(CustomerBean&)>& setter);
    const KeyedList<CustomerBean>& CustomerBeans() const { return customerBeans_; }

    // Main tasks.
    const MainTaskBean& GetMainTaskBean(int id) const { return mainTasks_.GetMainTaskBean(id); }
    int GetCurrentMainTask() const { return mainTasks_.GetCurrentMainTask(); }
    void SetCurrentMainTask(int id) { mainTasks_.SetCurrentMainTask(id); }
    bool GetMainTaskFinish(int id) const { return mainTasks_.GetMainTaskFinish(id); }
    bool GetCurrMainTaskFinish() const { return GetMainTaskFinish(GetCurrentMainTask()); }
    // The count of the current main task when it counts ("8/16"); none past the last task.
    std::optional<MainTaskCount> CurrentMainTaskCount() const;
    void SetMainTaskFinish(int id, bool value = true) { mainTasks_.SetMainTaskFinish(id, value); }
    bool GetMainTaskGetReward(int id) const { return mainTasks_.GetMainTaskGetReward(id); }
    void SetMainTaskGetReward(int id, bool value = true) {
        mainTasks_.SetMainTaskGetReward(id, value);
    }
    void AddMainTaskProgress(int value, TaskType type);
    const MainTaskChain& MainTasks() const { return mainTasks_; }

    // Daily tasks.
    void LoadDailyTaskBean();
    const KeyedList<DailyTaskBean>& dailyTaskBeans() const { return dailyTasks_.Beans(); }
    engine::DateTime DailyTaskTime() const { return dailyTasks_.RefreshTime(); }
    void AddDailyTaskFinishValue(int type, int value, int customerGroup = -1);
    void SetDailyTaskFinishGeted(int id, bool value);
    bool GetDailyTaskCanBeGet() const { return dailyTasks_.GetDailyTaskCanBeGet(); }
    const DailyTaskBean* FindDailyTask(int id) const { return dailyTasks_.Find(id); }

  private:
    struct CreateKey {
        explicit CreateKey() = default;
    };

  public:
    // Only through Create: the key is private.
    explicit BeanManager(CreateKey) {}

  private:
    void Load();
    void LoadCurrency();
    void CountLoginDay();
    void LoadAdornBeans();
    void LoadIllnessBeans();
    void LoadEmployeeBeans();
    void LoadCustomerBeans();
    bool AddToWallet(int64_t& balance, int64_t amount);

    void SaveAdornBeans() const;
    void SaveIllnessBeans() const;
    void SaveEmployeeBeans() const;
    void SaveCustomerBeans() const;

    Currency currency_;
    KeyedList<AdornBean> adornBeans_;
    KeyedList<IllnessBean> illnessBeans_;
    KeyedList<EmployeeBean> employeeBeans_;
    KeyedList<CustomerBean> customerBeans_;
    MainTaskChain mainTasks_;
    DailyTaskBoard dailyTasks_;
};
