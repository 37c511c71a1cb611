// A damaged saved value costs that value only: the game still starts, the error log names the
// key, the unreadable text is kept beside it, and every other value is kept.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/framework/HandleManager.h"
#include "game/save/Bean.h"
#include "game/save/GameFixture.h"
#include "game/save/SaveReader.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

struct Stored {
    std::string text;
    int number;
    bool operator==(const Stored&) const = default;
};

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (int bean = 0; bean <= static_cast<int>(Bean::TherapeuticCentre); ++bean) {
        keys.emplace_back(BeanKey(static_cast<Bean>(bean)));
    }
    for (const char* other :
         {"AchieveBeanList", "userRVADS", "Analytics_MoneyEarning", "Analytics_MoneyExpend"}) {
        keys.emplace_back(other);
    }
    return keys;
}

std::map<std::string, Stored> Snapshot() {
    std::map<std::string, Stored> values;
    for (const std::string& key : AllKeys()) {
        values[key] = {PlayerPrefs::GetString(key, "<none>"), PlayerPrefs::GetInt(key, INT_MIN)};
    }
    return values;
}

// ",0" n times: the rest of a lockStatus array.
std::string Zeros(int n) {
    std::string zeros;
    for (int i = 0; i < n; ++i) {
        zeros += ",0";
    }
    return zeros;
}

class UnreadableSaveTest : public testkit::GameFixture {
  protected:
    // A save with progress in every kind of record.
    void Play() {
        BeanManager& store = Boot();
        PlayerPrefs::SetInt("Language", 0);
        store.AddPlayerSilver(1234);
        store.AddPlayerGold(7);
        store.AddPlayerPrestige(45);
        store.SetAdornStatus(100, 0);
        store.SetIllnessLv(200, 1);
        store.SetEmployeeLv(200, 2);
        store.SetCustomerUnlock(105, true);
        store.SetTipBalance(30);
        store.SetTipTimestamp(Start().AddMinutes(-5));
        for (int i = 0; i < 12; ++i) {
            HandleManager::OnNotify(Notify::Junk);
        }
        AchieveManager::Instance();
    }
};

TEST_F(UnreadableSaveTest, OnlyTheUnreadableKeyStartsOverFromItsDefault) {
    struct Case {
        const char* key;
        std::string garbage;
        std::set<std::string> alsoChanges;
        std::function<void(BeanManager&)> check;
    };
    const std::vector<Case> cases = {
        {"PlayerSilver", "12ab", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerSilver(), 200); }},
        {"PlayerPrestige", "--", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerPrestige(), 0); }},
        {"PlayerGold",
         "99999999999999999999",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerGold(), 0); }},
        // The earliest date counts a new login day.
        {"PlayerLoginTime",
         "someday",
         {"PlayerLoginDay", "userRVADS"},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 2); }},
        {"Adorn",
         R"({"100":)",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Illness", "[oops", {}, [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        // Well-formed, but far deeper than any record: refused, never walked.
        {"Customer",
         std::string(100000, '[') + std::string(100000, ']'),
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetCustomerUnlock(105)); }},
        {"Employee",
         R"({"200":{"groupId":200,"lv":"x"}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Customer",
         "not json",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetCustomerUnlock(105)); }},
        {"MainTask",
         R"({"0":{"ID":"zero"}})",
         {},
         [](BeanManager& s) {
             EXPECT_EQ(s.MainTasks().Records().Size(), 6u);
             EXPECT_FALSE(s.GetMainTaskFinish(0));
         }},
        {"DailyTask",
         "{]",
         {"DailyTaskTime"},
         [](BeanManager& s) { EXPECT_EQ(s.dailyTaskBeans().Size(), 6u); }},
        {"DailyTaskTime",
         "13/45/2024 99:00:00",
         {"DailyTask"},
         [](BeanManager& s) { EXPECT_EQ(s.DailyTaskTime(), Start()); }},
        {"TipTimestamp",
         "garbage",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.TipTimestamp(), Start().Date()); }},
        // Numbers that would size or index past the tables: the record starts over.
        {"Employee",
         R"({"200":{"groupId":200,"lv":2147483647,"workState":1}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Employee",
         R"({"200":{"groupId":200,"lv":-1,"workState":1}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Adorn",
         R"({"1300":{"groupId":1300,"selectId":1000,"unlock":1,"lockStatus":[1,0]}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetAdornBean(1300).selectId, 0); }},
        {"Adorn",
         R"({"100":{"groupId":100,"selectId":0,"unlock":1,"lockStatus":[1)" + Zeros(200) + "]}}",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetAdornBean(100).lockStatus.size(), 3u); }},
        {"Adorn",
         R"({"100":{"groupId":100,"selectId":0,"unlock":1,"lockStatus":[7,0,0]}})",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Illness",
         R"({"200":{"groupId":200,"lv":7}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        // Values of the wrong kind, or no value at all, are never taken silently.
        {"Adorn", "", {}, [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"IsShowCG",
         "shown",
         {},
         [](BeanManager&) { EXPECT_EQ(PlayerPrefs::GetInt("IsShowCG", -1), 0); }},
        {"PlayerSilver", "-5", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerSilver(), 200); }},
        {"PlayerLoginDay", "3", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 0); }},
        {"CurrentMainTask", "2", {}, [](BeanManager& s) { EXPECT_EQ(s.GetCurrentMainTask(), 0); }},
        {"AchieveBeanList",
         R"({"600":{"groupId":600,"value":"lots"}})",
         {},
         [](BeanManager&) { EXPECT_EQ(AchieveManager::Instance().GetAchieveBean(600).value, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.garbage.substr(0, 80));
        PlayerPrefs::UseMemory();
        GameState::Reset();
        Play();
        PlayerPrefs::SetString(c.key, c.garbage);
        const std::map<std::string, Stored> before = Snapshot();
        errors.clear();

        BeanManager* store = nullptr;
        ASSERT_NO_THROW(store = &Restart());
        c.check(*store);
        AchieveManager::Instance();

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0].substr(0, 300);
        EXPECT_LT(errors[0].size(), 400u) << "a message never holds a whole value";
        EXPECT_EQ(PlayerPrefs::GetString(SaveReader::BackupKey(c.key)), c.garbage);
        const std::map<std::string, Stored> after = Snapshot();
        for (const std::string& key : AllKeys()) {
            if (key != c.key && !c.alsoChanges.count(key)) {
                EXPECT_EQ(after.at(key), before.at(key)) << key << " was not kept";
            }
        }
        EXPECT_NE(PlayerPrefs::GetString(c.key), c.garbage) << "the default took its place";

        // The next start reads the repaired value without complaint.
        errors.clear();
        Restart().TipTimestamp();
        AchieveManager::Instance();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A store edited by hand may hold numbers where the game writes texts.
TEST_F(UnreadableSaveTest, AmountsStoredAsNumbersAreReadOrKeptAside) {
    PlayerPrefs::SetInt("PlayerSilver", 345);
    PlayerPrefs::SetFloat("PlayerGold", 1.5f);
    const BeanManager& store = Boot();
    EXPECT_EQ(store.GetPlayerSilver(), 345);
    EXPECT_EQ(store.GetPlayerGold(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayerGold"), std::string::npos) << errors[0];
    EXPECT_EQ(PlayerPrefs::GetString("PlayerGold.unreadable"), "1.5");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "345") << "written back as text";
}

}  // namespace
