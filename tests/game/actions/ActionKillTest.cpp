// Every player action killed (kill -9) at each boundary between its steps: after the restart
// the save holds the whole action or none of it, never a part.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../support/ChildProcess.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/actions/AdvertReward.h"
#include "game/actions/BuyFacilityLevel.h"
#include "game/actions/ClaimAchievement.h"
#include "game/actions/ClaimDailyTask.h"
#include "game/actions/ClaimMainTask.h"
#include "game/actions/LearnIllness.h"
#include "game/actions/TipBoxPayout.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/save/GameFixture.h"
#include "game/tasks/AchieveManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// The SQLite store with a step counter: every write, begin and commit is a step, and the
// process kills itself just before step `killAt` (or never, with -1).
class StepStore : public engine::PrefsStore {
  public:
    explicit StepStore(const fs::path& file) : inner_(file) {}

    // Starts the count again from zero, so the steps taken while the game boots do not shift the
    // numbering: step 0 is the first one after this call.
    void Arm(int killAt) {
        killAt_ = killAt;
        steps_ = 0;
    }
    int Steps() const { return steps_; }

    void SetInt(std::string_view key, int value) override {
        // The step is counted before the call is passed on, here and in the other changing
        // methods. A kill at step n therefore leaves steps 0 to n-1 done and step n not begun.
        Step();
        inner_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Step();
        inner_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Step();
        inner_.SetString(key, value);
    }
    // Reads are passed on uncounted: they leave the file as it is, so a kill before one would
    // repeat the state of the next counted step.
    std::optional<engine::PrefValue> Get(std::string_view key) const override {
        return inner_.Get(key);
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }
    void DeleteKey(std::string_view key) override {
        Step();
        inner_.DeleteKey(key);
    }
    void DeleteAll() override {
        Step();
        inner_.DeleteAll();
    }
    void BeginTransaction() override {
        Step();
        inner_.BeginTransaction();
    }
    void CommitTransaction() override {
        Step();
        inner_.CommitTransaction();
    }
    // Rollback, save, flush and close are not steps either, so no kill is ever placed directly
    // before them.
    void RollbackTransaction() override { inner_.RollbackTransaction(); }
    void Save() override { inner_.Save(); }
    void WaitForFlush() override { inner_.WaitForFlush(); }
    void Close() override { inner_.Close(); }

  private:
    void Step() {
        // The old count is compared and then raised, so 0 kills before the first step. The count
        // starts at zero and goes up, so it does not meet -1.
        if (steps_++ == killAt_) {
            // SIGKILL cannot be caught, so no destructor, exit handler or closing of the database
            // runs, just as with a real kill.
            raise(SIGKILL);
        }
    }

    engine::SqlitePrefsStore inner_;
    int killAt_ = -1;
    int steps_ = 0;
};

// Every row of a store file, the value quoted with its kind.
std::map<std::string, std::string> Rows(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Opened for writing because SQLite may first have to recover from a journal that the killed
    // process left behind. Without the create flag, a missing file is an error and not a new empty
    // store.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string verdict;
    // A sound database answers with the single row "ok". Damage is reported as other text, which
    // ends up in the verdict and fails the check below.
    sqlite3_exec(
        db, "PRAGMA integrity_check;",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            // A result other than zero would make SQLite stop the query.
            return 0;
        },
        &verdict, nullptr);
    EXPECT_EQ(verdict, "ok");
    // The type goes in front of the value, so the integer 5 ("integer:5") and the text 5
    // ("text:5") do not compare as equal.
    sqlite3_exec(
        db, "SELECT key, typeof(value) || ':' || value FROM prefs;",
        [](void* out, int, char** values, char**) {
            (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1];
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

struct ActionCase {
    const char* name;
    // Brings a fresh save to where the action can run.
    std::function<void(BeanManager&)> prepare;
    // The result lets the full run assert that the action was accepted; a refused action would
    // have nothing to kill.
    std::function<Refusal()> run;
};

class ActionKillTest : public testkit::GameFixture {
  protected:
    void SetUp() override {
        // The table is replaced after the base set-up and before the first Open, so the prepared
        // save, the full run and the forked children all use the same prices.
        GameFixture::SetUp();
        // Prices, so that every purchase moves the wallet.
        tables["Illness"] = R"([
 {"ID":1,"Group":100,"Level":0,"PrestigeClaim":-1,"UnlockCost":30},
 {"ID":2,"Group":100,"Level":1,"PrestigeClaim":5,"UnlockCost":60},
 {"ID":3,"Group":100,"Level":2,"PrestigeClaim":0,"UnlockCost":90},
 {"ID":5,"Group":200,"Level":0,"PrestigeClaim":10,"UnlockCost":40},
 {"ID":6,"Group":200,"Level":1,"PrestigeClaim":0,"UnlockCost":80}
])";
    }

    // A run of the game on the store in `dir`: boots, does `body`, closes.
    StepStore& Open(const fs::path& dir) {
        // Ownership goes to PlayerPrefs, while the caller still needs to arm and read the counter.
        // The returned reference is good only as long as that store stays in use, so it must not
        // be touched after Close.
        auto store = std::make_unique<StepStore>(dir / PlayerPrefs::kFileName);
        StepStore& step = *store;
        PlayerPrefs::Use(std::move(store));
        Restart();
        // Created here because first use writes fresh records. Those writes must come before Arm,
        // or they would be counted as steps of the action.
        AchieveManager::Instance();
        AnalyticsManager::Instance();
        return step;
    }

    void Close() {
        // Closing the store comes before its file is copied or read, and the game state is dropped
        // so that the next Open has to load from the file.
        PlayerPrefs::Close();
        GameState::Reset();
    }
};

TEST_F(ActionKillTest, AKillAtAnyStepLeavesTheWholeActionOrNone) {
    // The prestige amounts fit the table above: 12 covers the 10 asked for level 0 of group 200,
    // and 6 covers the 5 asked for level 1 of group 100.
    const std::vector<ActionCase> cases = {
        {"facility level for acorns", [](BeanManager& beans) { beans.AddPlayerSilver(1000); },
         [] { return BuyFacilityLevel(100, 0).Run(); }},
        {"facility level for an advert", [](BeanManager& beans) { beans.AddPlayerPrestige(60); },
         [] { return BuyFacilityLevel(1300, 1, BuyFacilityLevel::Payment::advert).Run(); }},
        {"learning an illness", [](BeanManager& beans) { beans.AddPlayerPrestige(12); },
         [] { return LearnIllness(200).Run(); }},
        {"upgrading an illness", [](BeanManager& beans) { beans.AddPlayerPrestige(6); },
         [] { return LearnIllness(100).Run(); }},
        {"main task claim", [](BeanManager& beans) { beans.SetAdornStatus(100, 0); },
         [] { return ClaimMainTask().Run(); }},
        {"daily task claim",
         [](BeanManager&) {
             // Three of these notifications are what it takes to make daily task 1 claimable.
             for (int i = 0; i < 3; ++i) {
                 HandleManager::OnNotify(Notify::Junk);
             }
         },
         [] { return ClaimDailyTask(1).Run(); }},
        {"achievement claim",
         [](BeanManager&) { AchieveManager::Instance().UpdateAchieve(600, 60); },
         [] { return ClaimAchievement(600).Run(); }},
        {"advert reward", [](BeanManager&) {},
         [] {
             return AdvertReward(AdsType::yiyaodaibiao,
                                 [] { BeanManager::Instance().AddPlayerSilver(570); })
                 .Run();
         }},
        {"tip box received", [](BeanManager& beans) { beans.SetTipBalance(300); },
         [] { return TipBoxPayout(1, engine::DateTime(2024, 3, 7, 11, 0, 0)).Run(); }},
        {"tip box doubled by an advert", [](BeanManager& beans) { beans.SetTipBalance(300); },
         [] {
             // One action runs inside another here. The payout and the advert's own writes are
             // held to the same rule: both are in the save or neither is.
             return AdvertReward(
                        AdsType::qianxiangshuangbei,
                        [] { TipBoxPayout(2, engine::DateTime(2024, 3, 7, 11, 0, 0)).Run(); })
                 .Run();
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The prepared save is made once per case and only copied afterwards, so each run starts
        // from identical rows.
        childprocess::TempDir prepared("acorn-action");
        Open(prepared.path());
        c.prepare(BeanManager::Instance());
        Close();
        const auto before = Rows(prepared / PlayerPrefs::kFileName);

        // A run to the end counts the steps and gives the state after the action.
        childprocess::TempDir full("acorn-action");
        fs::copy_file(prepared / PlayerPrefs::kFileName, full / PlayerPrefs::kFileName);
        StepStore& counting = Open(full.path());
        // Sets no kill, but is still needed to clear the steps counted during the boot.
        counting.Arm(-1);
        ASSERT_EQ(c.run(), Refusal::none);
        // Read before Close, which ends the life of the store behind the reference.
        const int steps = counting.Steps();
        Close();
        const auto after = Rows(full / PlayerPrefs::kFileName);
        // With equal states the comparison after each kill would pass whatever the action did.
        ASSERT_NE(before, after) << "the action changed nothing";
        ASSERT_GE(steps, 3) << "begin, a write, commit";

        // The upper bound is included on purpose. With 3 steps, the values 0, 1 and 2 kill before
        // begin, write and commit, while 3 is not reached by the action, which runs to its end and
        // must give the state after it.
        for (int killAt = 0; killAt <= steps; ++killAt) {
            SCOPED_TRACE("killed before step " + std::to_string(killAt) + " of " +
                         std::to_string(steps));
            childprocess::TempDir run("acorn-action");
            fs::copy_file(prepared / PlayerPrefs::kFileName, run / PlayerPrefs::kFileName);
            // The child has its own copy of the game's memory, so its death leaves the parent's
            // state untouched. Only the exit status and the store file come back.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    StepStore& store = Open(run.path());
                    store.Arm(killAt);
                    c.run();
                    // Disarmed before closing: when the kill number equals the step count, one
                    // more counted step would be fatal.
                    store.Arm(-1);
                    PlayerPrefs::Close();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "action: %s\n", e.what());
                    // An ordinary exit is not a kill, so for any number below the step count the
                    // parent's assertion fails and shows this status.
                    _exit(5);
                }
                // Out at once: unwinding would run the parent's test here.
                _exit(0);
            }
            int status = 0;
            // Waits until the child is gone, so its locks on the database are released before the
            // parent opens the file.
            waitpid(child, &status, 0);
            // The signal number has a meaning only when the child ended by a signal, so that is
            // tested first.
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || killAt == steps) << "status " << status;
            // The last step is the commit: the action is stored once it has passed.
            EXPECT_EQ(Rows(run / PlayerPrefs::kFileName), killAt < steps ? before : after);
        }
    }
}

}  // namespace
