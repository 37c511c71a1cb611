/*
 * Sets up and clears the process-wide state the save tests depend on, and starts game runs on
 * tables the test can edit first. A run begins with Boot, which installs the tables and then
 * creates the store. Restart drops the run but keeps the preferences, which is how a test sees
 * what was saved. Changes to the tables take effect at the next Boot or Restart, because the table
 * source holds its own copy.
 */
#pragma once
// A small headless world for the save store, tasks and event hub: in-memory preferences, a
// fixed device clock and seed, small design tables (any of them replaceable per test) and the
// shipped tuning asset. Log lines are collected.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/actions/Refusal.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundKeyException.h"
#include "game/debug/GameState.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskReward.h"

namespace testkit {

using Tables = std::map<std::string, std::string>;

// A lookup that must fail, and the message it must fail with.
struct MissingLookup {
    // A callable, so that the lookup runs inside the try block of ExpectNotFoundMessages and not
    // while the list of cases is being built.
    std::function<void()> lookup;
    std::string message;
};

// Runs a claim as its window does: what it paid, or nothing when it was refused.
template <class Claim>
std::optional<TaskReward> Claimed(Claim claim) {
    // Run carries out the claim, and Reward is asked for only after it succeeded. The reason for a
    // refusal is dropped, so a test that needs it must call Run itself.
    if (claim.Run() != Refusal::none) {
        return std::nullopt;
    }
    return claim.Reward();
}

// Other exception types are not caught here and fail the test by escaping. The message has to
// match in full, not just in part.
inline void ExpectNotFoundMessages(const std::vector<MissingLookup>& cases) {
    for (const MissingLookup& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const NotFoundKeyException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Groups: facilities 100 (three levels), 700 (owned from the start), 1300 (a stand with output);
// illnesses 100 (known from the start) and 200; staff 100, 200, 400; patient types 101 to 105;
// a main chain of six tasks; daily tasks of which exactly five are drawable on day 1;
// achievement groups 100 to 1000 with targets 10, 50, 200 and a staff-level group 1100.
inline Tables SmallTables() {
    Tables t;
    // Levels count from 0 within a group while IDs run on across groups. Tests name a facility by
    // group and level, so group 100 at level 2 is the row with ID 3.
    t["Adorn"] = R"([
 {"ID":1,"Group":100,"Region":0,"Level":0,"NormalUnlockCost":100},
 {"ID":2,"Group":100,"Region":0,"Level":1,"NormalUnlockCost":500},
 {"ID":3,"Group":100,"Region":0,"Level":2,"NormalUnlockCost":900},
 {"ID":10,"Group":700,"Region":1,"Level":0,"NormalUnlockCost":-1,"TipMax":100},
 {"ID":11,"Group":700,"Region":1,"Level":1,"NormalUnlockCost":300,"TipMax":200},
 {"ID":12,"Group":700,"Region":1,"Level":2,"NormalUnlockCost":600,"TipMax":300},
 {"ID":20,"Group":1300,"Region":1,"Level":0,"NormalUnlockCost":50,"OtherCost":5,"Output":7},
 {"ID":21,"Group":1300,"Region":1,"Level":1,"NormalUnlockCost":80,"OtherCost":6,"Output":9}
])";
    t["Illness"] = R"([
 {"ID":1,"Group":100,"Level":0,"PrestigeClaim":-1},
 {"ID":2,"Group":100,"Level":1,"PrestigeClaim":5},
 {"ID":3,"Group":100,"Level":2,"PrestigeClaim":9},
 {"ID":4,"Group":100,"Level":3,"PrestigeClaim":0},
 {"ID":5,"Group":200,"Level":0,"PrestigeClaim":10},
 {"ID":6,"Group":200,"Level":1,"PrestigeClaim":20},
 {"ID":7,"Group":200,"Level":2,"PrestigeClaim":0}
])";
    t["Customer"] = R"([
 {"ID":1,"Group":101,"UnlockPrestige":-1,"UnlockAdorn":"-1","UnlockHair":100},
 {"ID":2,"Group":102,"UnlockPrestige":-1,"UnlockAdorn":"-1","UnlockHair":200},
 {"ID":3,"Group":103,"UnlockPrestige":50,"UnlockAdorn":"-1","UnlockHair":-1},
 {"ID":4,"Group":104,"UnlockPrestige":-1,"UnlockAdorn":"-1","UnlockHair":-1},
 {"ID":5,"Group":105,"UnlockPrestige":-1,"UnlockAdorn":"1300,0","UnlockHair":-1}
])";
    t["Employee"] = R"([
 {"ID":1,"Group":100,"Level":0},{"ID":2,"Group":100,"Level":1},{"ID":3,"Group":100,"Level":2},
 {"ID":4,"Group":200,"Level":0},{"ID":5,"Group":200,"Level":1},{"ID":6,"Group":200,"Level":2},
 {"ID":7,"Group":200,"Level":3},
 {"ID":8,"Group":400,"Level":0},{"ID":9,"Group":400,"Level":1}
])";
    // For types 1, 2 and 4 the goal is a group and a level, so "100,2" is level 2 of group 100;
    // for types 3 and 8 it is a single number. Only the first row carries MaxPatchVersion, which
    // the tests read back as the chain's version.
    t["MainTask"] = R"([
 {"ID":0,"Finished":"100,0","FinishedType":"1","Reward":40,"RewardType":0,"PatchV":1,"MaxPatchVersion":1},
 {"ID":1,"Finished":"1300,0","FinishedType":"1","Reward":6,"RewardType":1,"PatchV":1},
 {"ID":2,"Finished":"3","FinishedType":"3","Reward":50,"RewardType":0,"PatchV":1},
 {"ID":3,"Finished":"100,2","FinishedType":"2","Reward":60,"RewardType":0,"PatchV":1},
 {"ID":4,"Finished":"200,2","FinishedType":"4","Reward":70,"RewardType":2,"PatchV":1},
 {"ID":5,"Finished":"5","FinishedType":"8","Reward":80,"RewardType":0,"PatchV":1}
])";
    // DailyTaskTest relies on these numbers: the targets, the rewards and the five rows with
    // DayofNum 1. It also finds the row of task 1 by its exact text, so spacing counts as well.
    t["DailyTasks"] = R"([
 {"ID":0,"Npc":-1,"Target":5,"TargetType":0,"Reward":20,"RewardType":1,"DayofNum":-1},
 {"ID":1,"Npc":-1,"Target":3,"TargetType":1,"Reward":10,"RewardType":0,"DayofNum":1},
 {"ID":2,"Npc":-1,"Target":2,"TargetType":3,"Reward":11,"RewardType":0,"DayofNum":1},
 {"ID":3,"Npc":-1,"Target":2,"TargetType":4,"Reward":12,"RewardType":0,"DayofNum":1},
 {"ID":4,"Npc":-1,"Target":100,"TargetType":5,"Reward":13,"RewardType":0,"DayofNum":1},
 {"ID":5,"Npc":-1,"Target":5,"TargetType":6,"Reward":2,"RewardType":1,"DayofNum":1},
 {"ID":6,"Npc":-1,"Target":3,"TargetType":7,"Reward":15,"RewardType":0,"DayofNum":2},
 {"ID":7,"Npc":3,"Target":2,"TargetType":8,"Reward":16,"RewardType":0,"DayofNum":3},
 {"ID":8,"Npc":-1,"Target":2,"TargetType":1,"Reward":17,"RewardType":0,"DayofNum":-1}
])";
    std::string achieve = "[";
    // Ten groups of three tiers. IDs are the group plus 1 to 3, so group 100 has 101 to 103 and
    // group 1000 ends at 1003, clear of the staff rows from 1101.
    for (int group = 100; group <= 1000; group += 100) {
        const int targets[] = {10, 50, 200};
        const int rewards[] = {100, 500, 2000};
        for (int tier = 0; tier < 3; ++tier) {
            achieve += R"({"ID":)" + std::to_string(group + tier + 1) + R"(,"Group":)" +
                       std::to_string(group) + R"(,"Description":"tier )" + std::to_string(tier) +
                       R"(","Npc":-1,"Target":)" + std::to_string(targets[tier]) +
                       R"(,"TargetType":0,"Reward":)" + std::to_string(rewards[tier]) +
                       R"(,"RewardType":0},)";
        }
    }
    // Each generated row ends in a comma, so these rows must follow for the array to be valid
    // JSON. Their targets, levels 1 and 3, both exist for staff group 200 in the Employee table.
    achieve += R"(
 {"ID":1101,"Group":1100,"Description":"staff 1","Npc":200,"Target":1,"TargetType":10,"Reward":5,"RewardType":1},
 {"ID":1102,"Group":1100,"Description":"staff 3","Npc":200,"Target":3,"TargetType":10,"Reward":9,"RewardType":1}
])";
    t["Achieve"] = achieve;
    return t;
}

inline DataManager::TableSource SourceOf(const Tables& tables) {
    // Captures the tables by value: editing the fixture's map later does not reach a run that has
    // already started.
    return [tables](std::string_view path) -> std::optional<std::string> {
        const std::string prefix = "Datas/";
        // The prefix is cut off by its length, so paths are expected to begin with it:
        // "Datas/Adorn" looks up "Adorn".
        const std::string name(path.substr(prefix.size()));
        const auto it = tables.find(name);
        if (it == tables.end()) {
            // An absent table is reported as no value, which keeps it distinct from a table whose
            // text is empty.
            return std::nullopt;
        }
        return it->second;
    };
}

class GameFixture : public ::testing::Test {
  protected:
    static engine::DateTime Start() { return engine::DateTime(2024, 3, 7, 10, 0, 0); }

    void SetUp() override {
        // Run state outlives a test object, so it is cleared at both ends and no test starts
        // inside another's run.
        GameState::Reset();
        engine::PlayerPrefs::UseMemory();
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::Clock::SetFixed(Start());
        // A fixed seed makes random draws repeat from one execution to the next.
        engine::Random::InitState(7);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the object
        // is destroyed. Every level other than Error lands in infos.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            (level == engine::Log::Level::Error ? errors : infos).emplace_back(line);
        });
        // Filled here, so a test can replace a table before it calls Boot.
        tables = SmallTables();
    }

    void TearDown() override {
        // The run ends while the sink is still attached, so lines logged during the reset are
        // still collected.
        GameState::Reset();
        engine::Log::SetSink({});
        engine::Clock::UseSystem();
    }

    // Starts a run on the tables in `tables` and the preferences as they are.
    BeanManager& Boot() {
        // The tables come first because the store draws the daily tasks and converts an older task
        // chain from them as it is created.
        DataManager::Create(SourceOf(tables));
        return BeanManager::Create();
    }
    // Ends this run (the preferences stay) and starts the next one.
    BeanManager& Restart() {
        // After this, use the returned store and not a reference taken from the earlier run.
        GameState::Reset();
        return Boot();
    }

    // Matches any part of a line. The collected errors span the whole test, restarts included, so
    // a hit may come from an earlier run.
    bool LoggedError(std::string_view part) const {
        for (const std::string& line : errors) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Tables tables;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

}  // namespace testkit
