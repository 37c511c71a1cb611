// The table loader and the queries over the design tables, on small documents written here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/json/JsonMapError.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundFilesException.h"
#include "game/config/NotFoundKeyException.h"
#include "game/save/GameFixture.h"

namespace {

// Each test edits the inherited `tables` map first and then calls Load, because the map is read
// when Load runs. `errors` and `infos` hold the logged lines that some tests compare.
class DataManagerTest : public testkit::GameFixture {
  protected:
    DataManager& Load() { return DataManager::Create(testkit::SourceOf(tables)); }
};

TEST_F(DataManagerTest, AMissingDocumentIsNamedInTheError) {
    for (const char* name :
         {"Adorn", "Illness", "Customer", "Employee", "MainTask", "DailyTasks", "Achieve"}) {
        // Starting again from the full set leaves exactly one document missing in each pass.
        tables = testkit::SmallTables();
        tables.erase(name);
        try {
            Load();
            // ADD_FAILURE records the miss and lets the loop go on to the other names, where FAIL
            // would leave the test.
            ADD_FAILURE() << name << ": loaded without its document";
        } catch (const NotFoundFilesException& e) {
            // There is no space after the closing quote: for Adorn the text is 'Adorn'not found.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(name) + "'not found");
        }
    }
}

TEST_F(DataManagerTest, AMemberThatDoesNotMapNamesDocumentRecordAndMember) {
    // The bad record has ID 2 but sits at position 1, so the "record 1" expected below counts
    // positions from zero. Text as such is no error for a number member; "abc" fails because it
    // holds no number.
    tables["Illness"] = R"([{"ID":1,"Group":100,"Level":0},{"ID":2,"Group":"abc","Level":1}])";
    try {
        Load();
        FAIL() << "loaded a group that is not a number";
    } catch (const engine::JsonMapError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Datas/Illness"), std::string::npos) << message;
        EXPECT_NE(message.find("record 1"), std::string::npos) << message;
        EXPECT_NE(message.find("Group"), std::string::npos) << message;
    }
}

// Nesting deep enough to overflow the stack wherever the value is walked or printed.
TEST_F(DataManagerTest, DeeplyNestedTablesAreRefusedNamingTheDocument) {
    // The first text is 60000 brackets that are never closed. The second is well formed and hides
    // the same depth inside a Group value, so the limit must hold in both places.
    const std::string deep(60000, '[');
    for (const std::string& text :
         {deep, R"([{"ID":1,"Group":)" + deep + std::string(60000, ']') + "}]"}) {
        tables["Illness"] = text;
        try {
            Load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::JsonMapError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // substr keeps a failure printout short if the message does carry the nested value.
            EXPECT_EQ(message.rfind("Datas/Illness", 0), 0u) << message.substr(0, 200);
            EXPECT_NE(message.find("nested deeper than 64 levels"), std::string::npos);
            // The documents are over 60000 characters long, so a message under 200 cannot have the
            // offending value copied into it.
            EXPECT_LT(message.size(), 200u);
        }
    }
}

TEST_F(DataManagerTest, NumbersWrittenAsTextLoadLikeNumbers) {
    // Number members are given as quoted digits, negative -1 included, and the text member Name as
    // a bare 7. The second table below is the same record with the plain types.
    tables["Adorn"] = R"([{"ID":"1","Group":"200","Level":"0","NormalUnlockCost":"-1",
                           "Output":"12","Name":7}])";
    const Adorn* asText = Load().GetAdorn(200, 0);
    ASSERT_NE(asText, nullptr);
    tables["Adorn"] = R"([{"ID":1,"Group":200,"Level":0,"NormalUnlockCost":-1,"Output":12,
                           "Name":"7"}])";
    const Adorn* asNumber = Load().GetAdorn(200, 0);
    ASSERT_NE(asNumber, nullptr);
    EXPECT_EQ(asNumber->Group, 200);
    EXPECT_EQ(asNumber->NormalUnlockCost, -1);
    EXPECT_EQ(asNumber->Output, 12);
    EXPECT_EQ(asNumber->Name, "7");
}

TEST_F(DataManagerTest, GroupsKeepDocumentOrderWhateverTheIds) {
    // Group 200 has the IDs 9, 3, 5 with a record of group 300 in between. Sorting by ID would
    // give b, c, a, while document order gives a, b, c.
    tables["Adorn"] = R"([{"ID":9,"Group":200,"Name":"a"},{"ID":1,"Group":300,"Name":"x"},
                          {"ID":3,"Group":200,"Name":"b"},{"ID":5,"Group":200,"Name":"c"}])";
    const DataManager& data = Load();
    const std::vector<Adorn>* group = data.GetAdorns(200);
    ASSERT_NE(group, nullptr);
    // This has to be an ASSERT, since the lines below index the first three elements.
    ASSERT_EQ(group->size(), 3u);
    EXPECT_EQ((*group)[0].Name, "a");
    EXPECT_EQ((*group)[1].Name, "b");
    EXPECT_EQ((*group)[2].Name, "c");
    // The map keeps the groups in the order they first appear.
    std::vector<std::string> keys;
    for (const auto& [key, list] : data.Adorns()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"200", "300"}));
}

TEST_F(DataManagerTest, PositionAndGroupLookupsGiveNullOutsideTheTables) {
    const DataManager& data = Load();
    // Positions count from zero: 2 is found and 3 is not, so group 100 of the small tables has
    // three levels.
    EXPECT_NE(data.GetAdorn(100, 2), nullptr);
    EXPECT_EQ(data.GetAdorn(100, 3), nullptr);
    EXPECT_EQ(data.GetAdorn(100, -1), nullptr);
    EXPECT_EQ(data.GetAdorn(999, 0), nullptr);
    EXPECT_EQ(data.GetIllness(999), nullptr);
    EXPECT_EQ(data.GetIllness(200, 3), nullptr);
    EXPECT_EQ(data.GetEmployee(400, 2), nullptr);
    EXPECT_EQ(data.GetAchieve(600, 3), nullptr);
    EXPECT_EQ(data.GetAchieves(999), nullptr);
    // This check must come before the two list lookups below, which add to the same `errors` list.
    EXPECT_TRUE(errors.empty()) << "only the list lookups of facilities and staff log";

    EXPECT_EQ(data.GetAdorns(999), nullptr);
    EXPECT_EQ(data.GetEmployees(999), nullptr);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"GetAdorns is null!!!", "GetEmployees is null!!!"}));
}

TEST_F(DataManagerTest, LookupsByIdThrowWithTheirMessages) {
    const DataManager& data = Load();
    // The calls are wrapped in lambdas so that the helper makes them itself and can catch what
    // they throw.
    testkit::ExpectNotFoundMessages({
        {[&] { data.GetCustomer(999); }, "'999' not find in Customer.json"},
        {[&] { data.GetMainTask(42); }, "'42' not find in MainTask.json"},
        {[&] { data.GetDailyTasks(77); }, "'77' not find in DailyTasks.json"},
    });
    // The argument is not the record's ID: 104 finds the customer whose ID is 4.
    EXPECT_EQ(data.GetCustomer(104).ID, 4);
}

TEST_F(DataManagerTest, MainTasksOfLaterVersionsAreDropped) {
    // The first record sets the version to 2. The record with ID 2 has PatchV 3, which is above
    // it, so it is dropped, while PatchV 2 equals it and stays.
    tables["MainTask"] = R"([
      {"ID":0,"Finished":"1","FinishedType":"3","PatchV":1,"MaxPatchVersion":2},
      {"ID":1,"Finished":"2","FinishedType":"3","PatchV":2},
      {"ID":2,"Finished":"3","FinishedType":"3","PatchV":3},
      {"ID":3,"Finished":"4","FinishedType":"3","PatchV":1}])";
    const DataManager& data = Load();
    EXPECT_EQ(data.LastVersion(), 2);
    std::vector<int> ids;
    for (const MainTask& task : data.MainTasks()) {
        ids.push_back(task.ID);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
    std::vector<int> previous;
    // Only tasks with a PatchV below the argument count as previous: for 2 that is IDs 0 and 3,
    // and ID 1 with PatchV 2 is left out.
    for (const MainTask& task : data.GetAllPreviousTask(2)) {
        previous.push_back(task.ID);
    }
    EXPECT_EQ(previous, (std::vector<int>{0, 3}));
}

TEST_F(DataManagerTest, AnEmptyMainTaskDocumentIsAnError) {
    // The document is present and parses, but it has no first record to give the version.
    tables["MainTask"] = "[]";
    EXPECT_THROW(Load(), engine::JsonMapError);
}

TEST_F(DataManagerTest, DrawableDailyTasksFollowTheLoginDay) {
    // On login day 3 the DayofNum values 1 and 3 qualify, 4 is still to come and -1 is not drawn.
    // ID 0 would qualify by its day but is left out as the first record.
    tables["DailyTasks"] = R"([
      {"ID":0,"TargetType":0,"DayofNum":1},
      {"ID":1,"TargetType":1,"DayofNum":1},
      {"ID":2,"TargetType":1,"DayofNum":3},
      {"ID":3,"TargetType":1,"DayofNum":4},
      {"ID":4,"TargetType":1,"DayofNum":-1}])";
    std::vector<int> ids;
    for (const DailyTasks& task : Load().GetAllCanUseDailysExLast(3)) {
        ids.push_back(task.ID);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2})) << "the first record is never drawn";
}

TEST_F(DataManagerTest, SpecialVisitorWaitIsWholeWaitingPeriodsInSeconds) {
    ::GameSettings settings;
    // The values are the range of waiting periods, the odds in percent and the prestige needed.
    // The upper end of the range is excluded, so {2, 5} means 2, 3 or 4 periods of 60 s: 120, 180
    // or 240.
    settings.Special_tuhao = {{2, 5}, 100, 80};       // every period ends with a visit
    settings.Special_xiaotou = {{3, 3}, 100, 30};     // an empty range gives its lower end
    settings.Special_yinao = {{2, 5}, 40, 150};       // several periods may pass
    settings.Special_yiyaodaibiao = {{1, 2}, 0, 50};  // no roll can succeed
    DataManager::UseGameSettings(settings);
    const DataManager& data = Load();

    struct Case {
        SpecialGuestName name;
        std::set<int> allowed;  // empty: any multiple of 120 s or more
    };
    const std::vector<Case> cases = {
        {SpecialGuestName::Sp_tuhao, {120, 180, 240}},
        {SpecialGuestName::Sp_xiaotou, {180}},
        {SpecialGuestName::Sp_yinao, {}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // 300 draws make it practically certain that each of the three possible waits turns up,
        // which the exact set comparison below needs.
        for (int i = 0; i < 300; ++i) {
            const int seconds = data.GetSpecialCustomerShowTime(c.name);
            EXPECT_EQ(seconds % 60, 0);
            EXPECT_GE(seconds, 120);
            seen.insert(seconds);
        }
        if (!c.allowed.empty()) {
            EXPECT_EQ(seen, c.allowed) << "visitor " << static_cast<int>(c.name);
        } else {
            // One roll of {2, 5} gives 240 at most, so a larger value proves that periods were
            // added up.
            EXPECT_GT(*seen.rbegin(), 240) << "a failed roll adds another period";
        }
    }
    // With odds of 0 no period could ever end in a visit, so the call gives the largest int and
    // logs an error instead of rolling on.
    EXPECT_EQ(data.GetSpecialCustomerShowTime(SpecialGuestName::Sp_yiyaodaibiao), INT32_MAX);
    EXPECT_TRUE(LoggedError("OddsShow"));

    EXPECT_EQ(data.GetSpecialCustomerUnlockForPrestige(SpecialGuestName::Sp_yinao), 150);
    EXPECT_EQ(DataManager::GameSettings()
                  .GetSpecialGuestData(static_cast<SpecialGuestName>(7))
                  .UnlockPrestige,
              50)
        << "an unknown visitor reads as the pharmaceutical representative";
}

TEST_F(DataManagerTest, FirstAccessCreatesTheTablesAndTheTuningAsset) {
    EXPECT_FALSE(DataManager::HasInstance());
    const DataManager& data = DataManager::Instance();  // the shipped tables
    EXPECT_FALSE(data.MainTasks().empty());
    EXPECT_EQ(DataManager::GameSettings().InitialSilver, 200);
    // The exact list also fixes the order: the tables are created by the first call and the
    // settings only when they are first asked for.
    EXPECT_EQ(infos,
              (std::vector<std::string>{"Initialize DataManager", "Initialize GameSetting"}));
    // The results are dropped on purpose; the calls are there to show that a second access logs
    // nothing more.
    DataManager::Instance();
    DataManager::GameSettings();
    EXPECT_EQ(infos.size(), 2u) << "created once";
}

}  // namespace
