// What each player action refuses, that a refusal changes nothing, and that views hear of a
// purchase only once it is stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/actions/BuyFacilityLevel.h"
#include "game/actions/ClaimAchievement.h"
#include "game/actions/ClaimDailyTask.h"
#include "game/actions/ClaimMainTask.h"
#include "game/actions/LearnIllness.h"
#include "game/actions/TipBoxPayout.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

// The keys an action may change, as stored.
std::vector<std::string> Stored() {
    // Each entry joins the text and the integer read for a key, with "<int>" as the fallback text,
    // so a change to either kind of value alters the list. Testing HasKey first keeps a key that
    // was never written apart from one that holds zero.
    std::vector<std::string> values;
    for (const char* key :
         {"PlayerSilver", "PlayerPrestige", "Adorn", "Illness", "MainTask", "CurrentMainTask",
          "DailyTask", "AchieveBeanList", "TipBalance", "TipTimestamp"}) {
        values.push_back(PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, "<int>") +
                                                        std::to_string(PlayerPrefs::GetInt(key))
                                                  : "<absent>");
    }
    return values;
}

class ActionCheckTest : public testkit::GameFixture {};

// Every case gets its own empty store, so the order of the table does not matter. The refusal is
// judged by comparing state taken just before the action with state read just after it.
TEST_F(ActionCheckTest, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        // Runs before the snapshot is taken, so whatever it writes is part of the expected state
        // and not blamed on the action.
        std::function<void(BeanManager&)> prepare;
        std::function<Refusal()> run;
        Refusal expected;
    };
    // The wallet starts at 200, as the purchase test below shows by adding 400 to reach 600. In
    // the case that is short by one, 699 more gives 899, against a price of 900.
    const std::vector<Case> cases = {
        {"level already owned", [](BeanManager&) {}, [] { return BuyFacilityLevel(700, 0).Run(); },
         Refusal::owned},
        {"owned level by advert", [](BeanManager&) {},
         [] { return BuyFacilityLevel(700, 0, BuyFacilityLevel::Payment::advert).Run(); },
         Refusal::owned},
        {"acorns short by one", [](BeanManager& beans) { beans.AddPlayerSilver(699); },
         [] { return BuyFacilityLevel(100, 2).Run(); }, Refusal::lowAcorns},
        {"no such level", [](BeanManager&) {}, [] { return BuyFacilityLevel(100, 3).Run(); },
         Refusal::unknown},
        {"no such group", [](BeanManager&) {}, [] { return BuyFacilityLevel(555, 0).Run(); },
         Refusal::unknown},
        {"prestige short", [](BeanManager& beans) { beans.AddPlayerPrestige(9); },
         [] { return LearnIllness(200).Run(); }, Refusal::lowPrestige},
        {"illness at its top level", [](BeanManager& beans) { beans.SetIllnessLv(200, 2); },
         [] { return LearnIllness(200).Run(); }, Refusal::topLevel},
        {"unknown illness", [](BeanManager&) {}, [] { return LearnIllness(900).Run(); },
         Refusal::unknown},
        {"main task not finished", [](BeanManager&) {}, [] { return ClaimMainTask().Run(); },
         Refusal::notClaimable},
        {"main task claimed already",
         [](BeanManager& beans) {
             // The facility makes the first main task claimable; the second call marks its reward
             // as taken, so the refusal comes from that mark and not from an unfinished task.
             beans.SetAdornStatus(100, 0);
             beans.SetMainTaskGetReward(0, true);
         },
         [] { return ClaimMainTask().Run(); }, Refusal::notClaimable},
        {"past the last main task", [](BeanManager& beans) { beans.SetCurrentMainTask(6); },
         [] { return ClaimMainTask().Run(); }, Refusal::unknown},
        {"daily task not finished", [](BeanManager&) {}, [] { return ClaimDailyTask(1).Run(); },
         Refusal::notClaimable},
        {"daily task not drawn today", [](BeanManager&) {}, [] { return ClaimDailyTask(8).Run(); },
         Refusal::unknown},
        {"achievement not reached",
         [](BeanManager&) { AchieveManager::Instance().UpdateAchieve(600, 9); },
         [] { return ClaimAchievement(600).Run(); }, Refusal::notClaimable},
        {"achievement all claimed",
         [](BeanManager&) {
             // Progress is set high first, then the reward is taken three times, so the refusal
             // comes from having no tier left and not from too little progress.
             AchieveManager::Instance().UpdateAchieve(600, 500);
             for (int tier = 0; tier < 3; ++tier) {
                 AchieveManager::Instance().GetRewarde(600);
             }
         },
         [] { return ClaimAchievement(600).Run(); }, Refusal::notClaimable},
        {"no such achievement", [](BeanManager&) {}, [] { return ClaimAchievement(4242).Run(); },
         Refusal::unknown},
        {"empty tip box", [](BeanManager&) {},
         [] { return TipBoxPayout(2, engine::DateTime(2024, 3, 7, 11, 0, 0)).Run(); },
         Refusal::notClaimable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is swapped before the restart, so that the game state is built on the empty
        // store and not on what the previous case left.
        PlayerPrefs::UseMemory();
        BeanManager& beans = Restart();
        AchieveManager::Instance();  // made on first use, which writes its fresh records
        c.prepare(beans);
        const std::vector<std::string> before = Stored();
        // Also read from the manager, because a change made only in memory would not show in the
        // stored keys.
        const int64_t silver = beans.GetPlayerSilver();
        int views = 0;
        // Subscribed after the preparation, whose own changes to the wallet would otherwise be
        // counted as redraws.
        HandleManager::SubscribeHUDModify([&views] { ++views; });
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(beans.GetPlayerSilver(), silver);
        EXPECT_EQ(views, 0) << "a refusal redraws nothing";
    }
}

TEST_F(ActionCheckTest, APurchaseIsShownOnlyOnceItIsStored) {
    BeanManager& beans = Boot();
    beans.AddPlayerSilver(400);  // 600 in all
    std::vector<std::string> seen;
    // The handler runs in the middle of the purchase, so its checks see the store at the very
    // moment views are told. An open transaction here would mean that views could show a purchase
    // which a crash would still undo.
    HandleManager::AdornBoughtHandle().Add([&](int group, int position) {
        EXPECT_FALSE(PlayerPrefs::InTransaction());
        // The list has one entry per level, so the 1 in the middle is position 1, the level being
        // bought.
        EXPECT_NE(PlayerPrefs::GetString("Adorn").find(R"("lockStatus":[0,1,0])"),
                  std::string::npos)
            << "stored before the camera moves";
        seen.push_back(std::to_string(group) + " " + std::to_string(position));
    });
    ASSERT_EQ(BuyFacilityLevel(100, 1).Run(), Refusal::none);
    // Comparing the whole list catches a missing call, a wrong level and a second notification
    // alike.
    EXPECT_EQ(seen, std::vector<std::string>{"100 1"});
    // 600 acorns less the price of 500 leaves 100.
    EXPECT_EQ(beans.GetPlayerSilver(), 100);
    EXPECT_EQ(beans.GetAdornBean(100).selectId, 1);
}

TEST_F(ActionCheckTest, TheTipBoxPaysOnceOrTwiceOverAndIsEmptied) {
    for (const int multiple : {1, 2}) {
        SCOPED_TRACE(multiple);
        PlayerPrefs::UseMemory();
        BeanManager& beans = Restart();
        // The balance and a timestamp two hours old are set up so that both must visibly change:
        // the balance to zero and the timestamp to the moment of the payout.
        beans.SetTipBalance(300);
        beans.SetTipTimestamp(Start() - engine::TimeSpan(2, 0, 0));
        // Taken after the box is filled and before the payout, so the difference is the payout
        // alone: 300 acorns for a multiple of 1 and 600 for 2.
        const int64_t silver = beans.GetPlayerSilver();
        const engine::DateTime now = Start() + engine::TimeSpan(0, 3, 0);

        // Kept as a named object, unlike in the other tests, because the amount paid is asked of
        // it after the run.
        TipBoxPayout payout(multiple, now);
        ASSERT_EQ(payout.Run(), Refusal::none);
        EXPECT_EQ(payout.Paid(), 300 * multiple);
        EXPECT_EQ(beans.GetPlayerSilver(), silver + 300 * multiple);
        EXPECT_EQ(beans.TipBalance(), 0);
        EXPECT_EQ(beans.TipTimestamp(), now);
        for (const auto& [kind, count] : HandleManager::NotifyCounts())
            EXPECT_NE(kind, "ShouQian") << "tips are not collected money";
    }
}

TEST_F(ActionCheckTest, AnAdvertPurchaseTakesEveryAcornWhateverTheShortfall) {
    BeanManager& beans = Boot();
    // The starting wallet of 200 is below the price of this level, so the wallet must stop at 0
    // and not go negative. The same purchase for acorns is refused in the table above.
    ASSERT_EQ(BuyFacilityLevel(100, 2, BuyFacilityLevel::Payment::advert).Run(), Refusal::none);
    EXPECT_EQ(beans.GetPlayerSilver(), 0);
    EXPECT_TRUE(beans.GetAdornLvUnlock(100, 2));
    EXPECT_EQ(PlayerPrefs::GetInt("userRVADS"), 1) << "the advert counts with the purchase";
}

}  // namespace
