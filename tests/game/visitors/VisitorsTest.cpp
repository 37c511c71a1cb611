/*
 * Follows the four special visitors from their schedule through arrival, stay and tapping to their
 * departure. Open puts settings and prestige in place, builds the clinic, instantiates the
 * visitors and takes their pointers from the scheduler, so it has to run before any other helper.
 * Tests of the schedule let the clock run, while the others send a kind at once, usually through
 * Arrive, and then tap it. Results are read from the visitor's own state, the coins by group, the
 * notification and sound counts and the per-kind figures in RunState.
 */
#include <gtest/gtest.h>

#include "../floor/GuestTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/render/TextMesh.h"
#include "game/economy/DropCoin.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/GuestQueue.h"
#include "game/floor/HpBar.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/visitors/CharacterThief.h"
#include "game/visitors/CharacterTuhao.h"
#include "game/visitors/CharacterYiNao.h"
#include "game/visitors/CharacterYiYaoDaiBiao.h"
#include "game/visitors/SpecialGuestManager.h"

using guesttest::Clinic;

namespace {

using floortest::NotifyCount;

// The clinic of the patient tests with the scene's four visitors and their scheduler.
class VisitorsTest : public ::testing::Test {
  protected:
    // Every kind comes after exactly `minutes` (odds 100) unless changed in `settings`.
    void Open(int64_t prestige, int minutes = 3,
              const std::function<void(GameSettings&)>& change = {}) {
        guesttest::UseTables({{"Customer", guesttest::OnlyType100(-1, "")}});
        GameSettings settings = DataManager::GameSettings();
        for (SpecialGuestData* data : {&settings.Special_xiaotou, &settings.Special_yinao,
                                       &settings.Special_tuhao, &settings.Special_yiyaodaibiao}) {
            // Both ends of the delay range are the same number, which leaves nothing to chance and
            // lets the tests check to the half second.
            data->CDTime = {static_cast<float>(minutes), static_cast<float>(minutes)};
            data->OddsShow = 100;
        }
        // Runs after the common values are set and before they are installed, so a test can
        // override a single kind and keep the rest.
        if (change)
            change(settings);
        DataManager::UseGameSettings(settings);
        BeanManager::Instance().AddPlayerPrestige(prestige);
        GuideManager::guideIndex = 0;  // no patients of their own
        clinic.Build();
        engine::Instantiate("Prefabs/Visitors");
        world.Step();
        // Read only now, because the scheduler and its visitors come with the prefab instantiated
        // above.
        manager = SpecialGuestManager::Instance.get();
        thief = manager->thief.get();
        bully = manager->yiNao.get();
        rich = manager->tuHao.get();
        rep = manager->yiYaoDaiBiao.get();
    }
    engine::Vec2 ScreenOf(const AbstractGuest& guest) {
        return floortest::FloorWorld::ScreenOf(
            *clinic.camera, guest.transform().position() + engine::Vec3{0, 0.8f, 0});
    }
    // The screen point is worked out anew for each tap, since the guest may have moved in between.
    void TapTimes(const AbstractGuest& guest, int times) {
        for (int i = 0; i < times; ++i)
            world.Tap(ScreenOf(guest));
    }
    // Sends the kind at once and walks it to its spot.
    void Arrive(SpecialGuestName name) {
        // Needs a prestige at which the kind is unlocked and a kind that is not already visiting,
        // or Send refuses. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(manager->Send(name));
        AbstractGuest* guest = manager->Guest(name);
        ASSERT_TRUE(clinic.StepUntil([guest] { return guest->IsExposed(); }, 30));
    }
    bool AtEntrance(const AbstractGuest& guest) const {
        return (guest.transform().position().xy() - Clinic::kEnter).Length() < 0.01f;
    }
    std::vector<int64_t> CoinsOf(const std::string& group) const {
        std::vector<int64_t> prices;
        for (const auto& coin : clinic.coins->coins) {
            if (coin && coin->group == group)
                prices.push_back(coin->Price);
        }
        return prices;
    }

    // Declared before the clinic, which is constructed from it: members are built in this order
    // and destroyed in reverse.
    floortest::FloorWorld world;
    Clinic clinic{world};
    SpecialGuestManager* manager = nullptr;
    CharacterThief* thief = nullptr;
    CharacterYiNao* bully = nullptr;
    CharacterTuhao* rich = nullptr;
    CharacterYiYaoDaiBiao* rep = nullptr;
};

TEST_F(VisitorsTest, AtStartEveryVisitorWaitsHiddenAtTheEntrance) {
    Open(0);
    // The casts give the braced list one element type, as the four pointers have different
    // classes.
    for (AbstractGuest* guest :
         {static_cast<AbstractGuest*>(thief), static_cast<AbstractGuest*>(bully),
          static_cast<AbstractGuest*>(rich), static_cast<AbstractGuest*>(rep)}) {
        EXPECT_TRUE(AtEntrance(*guest)) << guest->gameObject().name();
        EXPECT_FALSE(guest->OnVisit());
        EXPECT_FALSE(guest->character->avatar->gameObject().activeSelf());
    }
}

// Unlocked from the start: the thief is scheduled 62 s in and comes one delay (3 min) later,
// the representative's delay starts 300 s after that.
TEST_F(VisitorsTest, KindsComeInTheirOrderOneDelayAfterTheirTurn) {
    Open(100000);
    // The thief is due at 62 + 180 = 242 s, so the checks fall at 241.5 s and 242.5 s.
    world.StepSeconds(62 + 180 - 0.5);
    EXPECT_FALSE(thief->OnVisit());
    world.StepSeconds(1);
    EXPECT_TRUE(thief->OnVisit());
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_xiaotou).came, 1);
    world.StepSeconds(300 - 1);  // 541.5 s: the representative was scheduled at 362 s
    EXPECT_FALSE(rep->OnVisit());
    // The representative is due at 362 + 180 = 542 s; this moves the clock from 541.5 s to 542.5
    // s.
    world.StepSeconds(1);
    EXPECT_TRUE(rep->OnVisit());
}

// The mend: no kind comes below its unlock, not even from a first schedule of its own, and it
// comes one delay after the prestige is reached.
TEST_F(VisitorsTest, NoVisitBelowTheUnlockPrestige) {
    Open(0, 1);
    // Twenty times the one-minute delay, long enough for a kind that ignored its unlock to show
    // up.
    world.StepSeconds(20 * 60);
    for (const VisitorStats& s : RunState::Instance().visitors)
        EXPECT_EQ(s.came, 0);
    EXPECT_FALSE(manager->Send(SpecialGuestName::Sp_tuhao)) << "a send below the unlock";
    const int thiefUnlock =
        DataManager::Instance().GetSpecialCustomerUnlockForPrestige(SpecialGuestName::Sp_xiaotou);
    // Starting from 0, this lands exactly on the thief's unlock, read from the game data so that
    // the test follows a change there. The rich visitor still stays away at that prestige.
    BeanManager::Instance().AddPlayerPrestige(thiefUnlock);
    world.StepSeconds(60.5);
    EXPECT_TRUE(thief->OnVisit());
    EXPECT_FALSE(rich->OnVisit());
}

TEST_F(VisitorsTest, ASendDuringAVisitChangesNothing) {
    Open(100000);
    Arrive(SpecialGuestName::Sp_xiaotou);
    const engine::Vec3 at = thief->transform().position();
    EXPECT_FALSE(manager->Send(SpecialGuestName::Sp_xiaotou));
    // The refused send neither alters the stay nor counts as a second visit.
    EXPECT_FLOAT_EQ(thief->duration, SpecialGuestManager::kStay);
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_xiaotou).came, 1);
    TapTimes(*thief, 20);
    ASSERT_TRUE(thief->IsLeaving);
    EXPECT_FALSE(manager->Send(SpecialGuestName::Sp_xiaotou)) << "nor while it walks out";
    world.Step();
    EXPECT_TRUE(thief->IsLeaving);
    EXPECT_NE(thief->transform().position(), at);
}

TEST_F(VisitorsTest, OddsOfZeroMeanTheKindNeverComes) {
    Open(100000, 1, [](GameSettings& s) { s.Special_xiaotou.OddsShow = 0; });
    // The representative is scheduled at 62 + 300 = 362 s and comes a minute later, at 422 s; this
    // stops one second after that. Only the thief has its odds set to 0.
    world.StepSeconds(62 + 300 + 61);
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_xiaotou).came, 0);
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_yiyaodaibiao).came, 1)
        << "the kinds after it are still introduced";
}

TEST_F(VisitorsTest, TwentyTapsDriveTheThiefOffAtDoubleSpeed) {
    Open(100000);
    // Sent without Arrive, so that the first taps fall while the thief is still walking in.
    ASSERT_TRUE(manager->Send(SpecialGuestName::Sp_xiaotou));
    world.StepSeconds(0.5);
    TapTimes(*thief, 3);
    EXPECT_FLOAT_EQ(thief->CurrentHp(), 20) << "taps while it walks in do nothing";
    ASSERT_TRUE(clinic.StepUntil([this] { return thief->IsExposed(); }, 30));
    EXPECT_TRUE(thief->hpBar->gameObject().activeSelf());
    // Each tap takes one of the 20 hit points, so 19 leave it at 1 and the next one drives it off.
    TapTimes(*thief, 19);
    EXPECT_FLOAT_EQ(thief->CurrentHp(), 1);
    EXPECT_EQ(NotifyCount("GetOutThief"), 0);
    TapTimes(*thief, 1);
    EXPECT_TRUE(thief->IsLeaving);
    EXPECT_FLOAT_EQ(thief->character->navAgent->speed, HitPointGuest::kRunSpeed);
    EXPECT_FALSE(thief->hpBar->gameObject().activeSelf());
    // Neither this blow nor the two late taps may drive it off again: the notification and the
    // drivenOff figure both stay at 1.
    thief->CurrentHp(0);  // the guard's blow while it leaves
    TapTimes(*thief, 2);
    EXPECT_EQ(NotifyCount("GetOutThief"), 1);
    // Only the 20 taps that took a hit point make the sound; the three during the walk in and the
    // two during the walk out are silent.
    EXPECT_EQ(world.audio->Count("sfx_daji"), 20);
    ASSERT_TRUE(clinic.StepUntil([this] { return !thief->OnVisit(); }, 30));
    // Back at the entrance the thief is reset, with full hit points and no longer leaving, ready
    // for its next visit.
    EXPECT_TRUE(AtEntrance(*thief));
    EXPECT_FALSE(thief->IsLeaving);
    EXPECT_FLOAT_EQ(thief->CurrentHp(), 20);
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_xiaotou).drivenOff, 1);
}

TEST_F(VisitorsTest, TheThiefTakesWholeCoinGroupsWithoutPay) {
    Open(100000);
    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    for (int i = 0; i < 3; ++i)
        clinic.coins->ThrowCoin(30, "100", {1, -1, 0});
    clinic.coins->ThrowCoin(5, "baokan", {-1, -1, 0});
    Arrive(SpecialGuestName::Sp_xiaotou);
    ASSERT_TRUE(clinic.StepUntil([this] { return clinic.coins->coins.empty(); }, 40));
    // Four coins lay there but in two groups, three in one and a single coin in the other, and the
    // figure counts groups. The player's silver stays as it was, so stolen coins are not credited.
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_xiaotou).groupsStolen, 2);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver);
    EXPECT_EQ(NotifyCount("ShouQian"), 0);
    EXPECT_TRUE(thief->IsExposed()) << "it stays and looks again";
}

TEST_F(VisitorsTest, TheTroublemakerEmptiesTheQueues10SAfterArrivingAndEvery5S) {
    Open(100000);
    Arrive(SpecialGuestName::Sp_yinao);
    const auto waiting = [this] { return clinic.guests->guestQueue->QueueCount(); };
    clinic.guests->SpawnGuest();
    // From the arrival, the checks fall at 9.8 s and 10.2 s around the first clearing, then at
    // 14.8 s and 15.2 s around the next one.
    world.StepSeconds(9.8);
    EXPECT_EQ(waiting(), 1);
    world.StepSeconds(0.4);
    EXPECT_EQ(waiting(), 0);
    clinic.guests->SpawnGuest();
    world.StepSeconds(4.6);
    EXPECT_EQ(waiting(), 1);
    world.StepSeconds(0.4);
    EXPECT_EQ(waiting(), 0);
    TapTimes(*bully, 20);
    EXPECT_EQ(NotifyCount("GetOutBully"), 1);
    clinic.guests->SpawnGuest();
    // Longer than the 5 s between clearings, so a troublemaker still at work would have emptied
    // the queue.
    world.StepSeconds(6);
    EXPECT_EQ(waiting(), 1) << "gone, it sends nobody away";
}

TEST_F(VisitorsTest, TheRichVisitorPaysATapEachAndLeavesAtTheTwentieth) {
    Open(100000);
    Arrive(SpecialGuestName::Sp_tuhao);
    EXPECT_TRUE(rich->badage->activeSelf());
    for (int i = 0; i < 20; ++i)
        world.Tap(ScreenOf(*rich));  // it wanders: aim where it is now
    EXPECT_EQ(CoinsOf(CharacterTuhao::kPayGroup), std::vector<int64_t>(20, 200));
    EXPECT_TRUE(rich->IsLeaving);
    EXPECT_FALSE(rich->badage->activeSelf());
    // A tap after it has turned to leave adds no coin, so the count stays at 20.
    world.Tap(ScreenOf(*rich));
    EXPECT_EQ(CoinsOf(CharacterTuhao::kPayGroup).size(), 20u);
}

TEST_F(VisitorsTest, TheUntappedRichVisitorCountsDownAndLeaves20SAfterComing) {
    Open(100000);
    ASSERT_TRUE(manager->Send(SpecialGuestName::Sp_tuhao));
    std::vector<std::string> shown;
    // Runs at 60 frames a second for up to 21 s, one more than the expected stay, which is counted
    // from the send and not from the arrival.
    for (int frame = 0; frame < 21 * 60; ++frame) {
        world.Step();
        const engine::TextMesh* text = rich->countDownText.get();
        // Notes the text only while it is visible and differs from the last one, which reduces the
        // many frames of each number to a single entry.
        if (text->gameObject().activeInHierarchy() && (shown.empty() || shown.back() != text->text))
            shown.push_back(text->text);
        if (rich->IsLeaving) {
            EXPECT_NEAR(frame / 60.0, 20, 0.05);
            break;
        }
        // The countdown fills the last three seconds of the 20, so nothing may show until about 17
        // s.
        if (frame / 60.0 < 16.9) {
            ASSERT_TRUE(shown.empty());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(rich->IsLeaving);
    EXPECT_EQ(RunState::Instance().visitor(SpecialGuestName::Sp_tuhao).leftByTime, 1);
}

struct RewardCase {
    int64_t value;
    int64_t each;
    int64_t tenth;
};

// Needs no world or clinic, since RewardCoins is a static function of the offer's value alone.
class RepresentativeRewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RepresentativeRewardTest, TenCoinsTheLastWithTheRest) {
    std::vector<int64_t> expected(9, GetParam().each);
    expected.push_back(GetParam().tenth);
    EXPECT_EQ(CharacterYiYaoDaiBiao::RewardCoins(GetParam().value), expected);
}

// Each of the first nine coins is a tenth rounded down and the last takes what is left: 57 gives
// nine of 5, which make 45, and a tenth of 12. An offer of 0 still yields ten coins, each worth 0.
INSTANTIATE_TEST_SUITE_P(Offers, RepresentativeRewardTest,
                         ::testing::Values(RewardCase{400000, 40000, 40000},
                                           RewardCase{570, 57, 57}, RewardCase{57, 5, 12},
                                           RewardCase{0, 0, 0}));

TEST_F(VisitorsTest, TheRepresentativeWaitsOnItsOfferAndPaysTenCoinsThenLeaves) {
    Open(100000);
    CharacterYiYaoDaiBiao* opened = nullptr;
    // Stands in for the offer's display: it notes who opened it and puts the representative into
    // its waiting state, as the checks below rely on.
    CharacterYiYaoDaiBiao::showOffer = [&](CharacterYiYaoDaiBiao& r) {
        opened = &r;
        r.WaitForOffer();
    };
    Arrive(SpecialGuestName::Sp_yiyaodaibiao);
    world.Tap(ScreenOf(*rep));
    ASSERT_EQ(opened, rep);
    // One second more than a full stay, so it would have left by now if its time were still
    // running.
    world.StepSeconds(SpecialGuestManager::kStay + 1);
    EXPECT_FALSE(rep->IsLeaving) << "its stay no longer runs out while the offer is open";
    // 570 divides evenly, giving ten coins of 57; within 0.8 s they are all thrown and the
    // representative is on its way out.
    rep->StartReward(570);
    world.StepSeconds(0.8);
    EXPECT_EQ(CoinsOf(CharacterYiYaoDaiBiao::kPayGroup), std::vector<int64_t>(10, 57));
    EXPECT_TRUE(rep->IsLeaving);
    // The hook is static and refers to the local variable above, so it is cleared here and not
    // left to later tests.
    CharacterYiYaoDaiBiao::showOffer = nullptr;
}

}  // namespace
