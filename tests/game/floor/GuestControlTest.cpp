/*
 * Checks patients at two scales. The skill and illness tests call single methods on a bare patient
 * whose type record is written by hand, so no clinic or frame step is involved. The flow tests
 * open a whole clinic, step it frame by frame and follow a patient through queue, desk, machine,
 * payment and exit, reading the totals from RunState. Random choices are either seeded so that the
 * roll is known or repeated until the result no longer hangs on one draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuestTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/DropCoin.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/run/RunState.h"

using guesttest::Clinic;
using guesttest::Json;

namespace {

// Searching backwards from position 0 can only match at the very start, so this is a prefix test.
// What follows "exception:" in a message is left open.
bool HasErrorStartingWith(const std::vector<std::string>& errors, const std::string& start) {
    return std::any_of(errors.begin(), errors.end(),
                       [&start](const std::string& e) { return e.rfind(start, 0) == 0; });
}

// A patient on a bare object with a chosen type record; its start step has not run.
class GuestSkillTest : public ::testing::Test {
  protected:
    GuestControl* Patient(int skillType, const std::string& skillVal,
                          const std::string& hairChose = "-1") {
        auto* guest = engine::GameObject::Create("patient")->AddComponent<GuestControl>();
        // The group number shows up in the logged messages, which is why the tests below look for
        // 100 in them.
        guest->data.Group = 100;
        guest->data.SkillTpye = skillType;
        guest->data.SkillVal = skillVal;
        guest->data.HairChose = hairChose;
        return guest;
    }

    floortest::FloorWorld world;
};

TEST_F(GuestSkillTest, DoubleIncomeWhenTheRollIsAtMostTheChance) {
    GuestControl* guest = Patient(0, "20,2");
    bool sawEdge = false;
    bool sawAbove = false;
    int doubled = 0;
    constexpr int kDraws = 3000;
    for (int seed = 0; seed < kDraws; ++seed) {
        // The same seed is set twice: the first draw reveals the roll, the second lets the skill
        // draw it again. This works only while Skill0_Multiple takes Range(0, 100) as its first
        // random number; another draw before it would break the match.
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const int r = engine::Random::Range(0, 100);
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const int coins = guest->Skill0_Multiple();
        // With "20,2" a roll of 20 still pays 2 coins and a roll of 21 pays 1.
        ASSERT_EQ(coins, r <= 20 ? 2 : 1) << "roll " << r;
        sawEdge = sawEdge || r == 20;
        sawAbove = sawAbove || r == 21;
        doubled += coins == 2 ? 1 : 0;
    }
    EXPECT_TRUE(sawEdge && sawAbove) << "the rolls 20 and 21 were both drawn";
    // Rolls 0 to 20 are 21 of the 100 possible values, hence 0.21 and not 0.20. Over 3000 draws
    // the standard deviation is about 0.0074, so 0.03 leaves roughly four of them.
    EXPECT_NEAR(doubled / static_cast<double>(kDraws), 0.21, 0.03);
}

TEST_F(GuestSkillTest, ExtraPrestigeAlwaysOrNever) {
    struct Case {
        const char* skillVal;
        int prestige;
    };
    // A chance of 100 is met by every roll and one of -1 by none, so the repeats need no seed.
    for (const Case c : {Case{"100,5", 5}, Case{"-1,5", 0}}) {
        GuestControl* guest = Patient(2, c.skillVal);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(guest->Skill2_ExtraPrestige(), c.prestige) << c.skillVal;
    }
}

TEST_F(GuestSkillTest, RepeatSkillShortensTheMakingTime) {
    GuestControl* guest = Patient(1, "3,50");
    // The 50 adds half to the speed, so 30 s becomes 30 / 1.5 = 20 s; taking half off the time
    // would have given 15 s.
    const auto [times, seconds] = guest->Skill1_RepeatAndSpeedUp(30);
    EXPECT_EQ(times, 3);
    EXPECT_FLOAT_EQ(seconds, 20);
}

// An unreadable skill value is logged with the type and the patient goes on without the skill.
TEST_F(GuestSkillTest, UnreadableSkillValueIsLoggedAndIgnored) {
    // A readable value is exactly two numbers parted by a comma, so too few parts, too many parts
    // and text in either place all have to fail.
    for (const char* bad : {"abc", "20", "", "20,x", "1,2,3"}) {
        // Cleared for each value, so a message left by the previous one cannot satisfy the checks.
        world.errors.clear();
        GuestControl* guest = Patient(0, bad);
        // The fallbacks are the neutral results: one coin, no repeats with the time unchanged, and
        // no prestige. The patient has skill type 0 throughout, so the three methods read the
        // value whatever the type is.
        EXPECT_EQ(guest->Skill0_Multiple(), 1) << bad;
        EXPECT_EQ(guest->Skill1_RepeatAndSpeedUp(30), (std::pair<int, float>{0, 30.0f})) << bad;
        EXPECT_EQ(guest->Skill2_ExtraPrestige(), 0) << bad;
        EXPECT_TRUE(
            HasErrorStartingWith(world.errors, "顾客100收入翻倍技能错误,忽略技能效果。exception:"))
            << bad;
        EXPECT_TRUE(HasErrorStartingWith(
            world.errors, "顾客100理发加速，重复理发技能错误,忽略技能效果。exception:"))
            << bad;
        EXPECT_TRUE(HasErrorStartingWith(world.errors,
                                         "顾客100额外给予声望技能错误，忽略技能效果,exception:"))
            << bad;
    }
}

TEST_F(GuestSkillTest, IllnessComesFromTheLearnedGroupsOfTheType) {
    struct Case {
        const char* hairChose;
        std::vector<int> learn;  // besides group 100, learned from the start
        // Groups a draw may return; a draw outside this list fails, but not every listed group has
        // to turn up.
        std::vector<int> allowed;
        bool logged;
    };
    // A comma and a dot both part the group numbers. With "300,500" and only 500 learned the
    // choice must be 500; with neither learned it falls back to group 100 and logs the message.
    const Case cases[] = {
        {"300,500", {500}, {500}, false},
        {"300.500", {500}, {500}, false},
        {"300,500", {300, 500}, {300, 500}, false},
        {"300,500", {}, {100}, true},        // none learned: any learned illness
        {"x,500", {500}, {100, 500}, true},  // unreadable: any learned illness
    };
    for (const Case& c : cases) {
        // Both levels are written for every case, because the previous case's learned groups would
        // otherwise still count.
        for (int group : {300, 500}) {
            const bool learn = std::find(c.learn.begin(), c.learn.end(), group) != c.learn.end();
            BeanManager::Instance().SetIllnessLv(group, learn ? 1 : 0);
        }
        world.errors.clear();
        GuestControl* guest = Patient(-1, "", c.hairChose);
        // The choice is random, so it is repeated to give a group that is not allowed the chance
        // to appear.
        for (int i = 0; i < 40; ++i) {
            const IllnessBean bean = guest->ChooseIllness();
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), bean.groupId), c.allowed.end())
                << c.hairChose << " gave " << bean.groupId;
            ASSERT_GT(bean.lv, 0);
        }
        // Compared in both directions: the normal cases must also stay free of this message.
        EXPECT_EQ(HasErrorStartingWith(world.errors, "顾客100对应的病症尚未解锁,exception:"),
                  c.logged)
            << c.hairChose;
    }
}

// A full clinic with one desk and one machine; the triage nurse serves every bubble.
class GuestFlowTest : public ::testing::Test {
  protected:
    // Call once at the start of a test, before FirstPatient. The settings are copied after the
    // tables are in place and handed back before Build creates the controllers. A test that wants
    // the bubble to wait sets the nurse's state back to 0 afterwards.
    void Open(const guesttest::Patch& customers, const guesttest::Patch& illnesses,
              bool deskOwned = true) {
        guesttest::UseTables({{"Customer", customers}, {"Illness", illnesses}});
        GameSettings settings = DataManager::GameSettings();
        settings.SpawnGuestInterval = 100000;  // only the first patient comes by itself
        DataManager::UseGameSettings(settings);
        clinic.Build();
        desk = clinic.AddDesk(100, -1, deskOwned);
        machine = clinic.AddMachine(2000, 0);
        BeanManager::Instance().SetEmployeeLv(200, 1);
        BeanManager::Instance().SetEmployeeState(200, 1);
    }
    // Returns null when nobody came within two seconds, so callers must check it. Errors logged up
    // to then are reported as failures without stopping the test, which brings out broken tables
    // early.
    GuestControl* FirstPatient() {
        clinic.StepUntil([this] { return !clinic.Patients().empty(); }, 2);
        for (const auto& e : world.errors)
            ADD_FAILURE() << e;
        return clinic.Patients().empty() ? nullptr : clinic.Patients().front();
    }

    floortest::FloorWorld world;
    Clinic clinic{world};
    AdornZTControl* desk = nullptr;
    WorkbenchControl* machine = nullptr;
};

// Skill 1 with 3,50 and a making time of 30 s: three treatments of 20 s each, each with a
// newly chosen illness and one coin, before the patient stands up.
TEST_F(GuestFlowTest, RepeatSkillTreatsThreeTimesAtTheDesk) {
    Open(guesttest::OnlyType100(1, "3,50"), [](Json& rows) {
        for (Json& row : rows)
            row["MakeTime"] = 30;
    });
    GuestControl* guest = FirstPatient();
    ASSERT_NE(guest, nullptr);
    std::vector<float> makeTimes;
    std::vector<double> paidAt;
    bool deskFreedEarly = false;
    bool wasWorking = false;
    int treated = 0;
    clinic.StepUntil(
        [&] {
            // Only the step from idle to working is recorded, once per treatment. The countdown
            // has already lost a frame when the test sees it, so that frame is added back.
            if (machine->isWorking && !wasWorking)
                makeTimes.push_back(machine->workingTime + static_cast<float>(floortest::kFrame));
            wasWorking = machine->isWorking;
            // The treated total rises when a treatment is finished, so a change marks the time of
            // each one.
            if (RunState::Instance().patients.treated != treated) {
                treated = RunState::Instance().patients.treated;
                paidAt.push_back(engine::Time::time());
            }
            // Watched from the start of the first making until the third treatment is counted; a
            // desk freed in between could be given to someone else.
            if (!makeTimes.empty() && treated < 3 && !desk->tableState)
                deskFreedEarly = true;
            return treated >= 3 && !desk->tableState;
        },
        120);
    ASSERT_EQ(makeTimes.size(), 3u);
    for (float t : makeTimes)
        EXPECT_NEAR(t, 20, 0.05f);
    ASSERT_EQ(paidAt.size(), 3u);
    // Each following treatment needs its own 20 s of making, and the walks and handovers can only
    // add to that.
    EXPECT_GE(paidAt[1] - paidAt[0], 20);
    EXPECT_GE(paidAt[2] - paidAt[1], 20);
    EXPECT_FALSE(deskFreedEarly) << "the desk stays taken through all three treatments";
    EXPECT_EQ(RunState::Instance().coins.thrown, 3) << "one coin per treatment";
    EXPECT_TRUE(guest->IsLeaving());
}

// A line member that only holds a place.
class Placeholder : public engine::Component, public IQueueUp {
  public:
    // The empty methods let the queue count the member without sending anything anywhere, so a
    // stand can be filled without real patients.
    void OnEnqueue(GuestQueue&) override {}
    void SetQueuePosition(engine::Vec2) override {}
    bool IsInPosition(engine::Vec2) const override { return true; }
    void OnDequeue() override {}
};

TEST_F(GuestFlowTest, AFullStandIsSkippedForTheRestOfTheVisit) {
    Open(guesttest::OnlyType100(-1, ""), [](Json&) {});
    // Status 0 makes the stands owned, as AddDesk does for desks; without it they could not be
    // chosen.
    for (int group : {900, 1300, 1400})
        BeanManager::Instance().SetAdornStatus(group, 0);
    GuestQueue& baokan = *clinic.guests->guestQueueBaoKan;
    for (int i = 0; i < baokan.Capacity; ++i)
        baokan.Enqueue(*engine::GameObject::Create("held")->AddComponent<Placeholder>());
    ASSERT_TRUE(baokan.IsQueueFull());

    int skippedThenQueued = 0;
    for (int seed = 0; seed < 200; ++seed) {
        // A fixed seed for each round makes a failure repeatable, and 200 of them cover different
        // choices.
        engine::Random::InitState(static_cast<uint64_t>(seed));
        auto* guest = engine::GameObject::Create("patient")->AddComponent<GuestControl>();
        guest->RandomNextAction();
        ASSERT_NE(guest->site, StandSite::baokan) << "seed " << seed;
        EXPECT_EQ(baokan.QueueCount(), baokan.Capacity);
        // The first beenThere entry is set when the newspaper stand was picked and passed over;
        // not leaving means that another stand then took the patient.
        if (guest->beenThere[0] && !guest->IsLeaving())
            ++skippedThenQueued;
        // Each seed starts with the other two stands empty. They hold two each, so patients left
        // standing there would fill them and change the later choices.
        clinic.guests->guestQueueHuaYan->Clear();
        clinic.guests->guestQueueDaoYiTai->Clear();
        engine::DestroyImmediate(&guest->gameObject());
    }
    EXPECT_GT(skippedThenQueued, 0) << "some patients tried the full stand and went elsewhere";
}

TEST_F(GuestFlowTest, ExpelFreesADeskBeingWalkedToButNotATakenOne) {
    Open(guesttest::OnlyType100(-1, ""), [](Json&) {});
    BeanManager::Instance().SetEmployeeState(200, 0);  // bubbles wait for a tap
    GuestControl* walking = FirstPatient();
    ASSERT_NE(walking, nullptr);
    // The desk is reserved as soon as the walk begins, so tableState is already true long before
    // isOnTable.
    ASSERT_TRUE(clinic.StepUntil([&] { return walking->adornZT == desk; }, 1));
    ASSERT_TRUE(desk->tableState);
    world.StepFrames(30);
    ASSERT_FALSE(walking->isOnTable) << "still on the way";
    clinic.guests->AllGuestLeave();
    EXPECT_FALSE(desk->tableState) << "the reservation is given back";
    EXPECT_EQ(walking->adornZT, nullptr);
    EXPECT_TRUE(walking->IsLeaving());
    // The reference turns false once the patient's object is destroyed; the plain pointer could
    // not tell that and must not be used afterwards.
    engine::Ref<GuestControl> gone(walking);
    ASSERT_TRUE(clinic.StepUntil([&] { return !gone; }, 20)) << "walks out";
    EXPECT_EQ(RunState::Instance().patients.left, 1);
    EXPECT_FALSE(desk->tableState);

    clinic.guests->SpawnGuest();
    // The newest patient is last in the list.
    GuestControl* seated = clinic.Patients().back();
    ASSERT_TRUE(clinic.StepUntil([&] { return seated->isOnTable; }, 20));
    clinic.guests->AllGuestLeave();
    EXPECT_FALSE(seated->IsLeaving());
    EXPECT_TRUE(desk->tableState);
    EXPECT_TRUE(seated->bubbleControl->IsShown());
}

// A patient whose walk to its slot is replaced by the walk to a desk sits down once, at the
// desk: the end of the old walk must not count as arriving at the desk.
TEST_F(GuestFlowTest, ADeskFreedJustBeforeTheSlotIsReachedIsSatAtOnce) {
    Open(
        guesttest::OnlyType100(-1, ""), [](Json&) {}, /*deskOwned=*/false);
    // Without this the nurse would serve the bubble once the patient sits.
    BeanManager::Instance().SetEmployeeState(200, 0);
    GuestControl* guest = FirstPatient();
    ASSERT_NE(guest, nullptr);
    // The next frame passes the last waypoint of the walk to the slot (and the desk routine
    // sends the patient on at its end); the frame after it would be the arrival at the slot.
    const PathAgent& agent = *guest->navAgent;
    ASSERT_TRUE(clinic.StepUntil(
        [&] {
            const auto last = static_cast<int>(agent.path.size()) - 1;
            return agent.hasPath && agent.currentWaypoint == last &&
                   engine::Vec2::Distance(guest->transform().position().xy(), agent.path.back()) <
                       agent.nextWaypointDistance;
        },
        10));
    // Buying the desk at exactly this moment makes the new walk replace one that is about to
    // finish.
    BeanManager::Instance().SetAdornStatus(100, 0);
    ASSERT_TRUE(clinic.StepUntil([&] { return desk->guestControl == guest; }, 20));
    const engine::Vec2 spot = desk->idlePos->transform().position().xy();
    // The desk spot is at (0.2, 0.1) and the first waiting slot at (-4, 2), about 4.6 apart. A
    // false arrival from the old walk would seat the patient near the slot and fail this clearly.
    EXPECT_LT(engine::Vec2::Distance(guest->transform().position().xy(), spot), 0.2f)
        << "sat down where the desk is";
    EXPECT_TRUE(guest->isOnTable);
}

TEST_F(GuestFlowTest, AStandWaitSurvivesTheQueueBeingCleared) {
    Open(guesttest::OnlyType100(-1, ""), [](Json&) {});
    BeanManager::Instance().SetAdornStatus(1300, 0);
    GuestControl* guest = FirstPatient();
    ASSERT_NE(guest, nullptr);
    // Taken out of the waiting line by hand, so the patient can be sent to the stand as if it had
    // chosen to go there.
    clinic.guests->guestQueue->Clear();
    guest->site = StandSite::baokan;
    clinic.guests->SetGuestToBaoKan(*guest);
    ASSERT_TRUE(clinic.StepUntil([&] { return guest->idDoing; }, 20));
    // Comes while the patient is busy at the stand; the wait must run on and still end in a
    // payment.
    clinic.guests->AllGuestLeave();
    EXPECT_FALSE(guest->IsLeaving()) << "busy at the stand";
    // The total before the wait ends, so only a coin thrown from here on counts.
    const int64_t before = RunState::Instance().coins.thrown;
    ASSERT_TRUE(clinic.StepUntil([&] { return RunState::Instance().coins.thrown > before; }, 6));
    ASSERT_FALSE(clinic.coins->coins.empty());
    // The last coin is the newest one; its group and price show that the stand paid, not a
    // treatment.
    EXPECT_EQ(clinic.coins->coins.back()->group, "baokan");
    EXPECT_EQ(clinic.coins->coins.back()->Price,
              BeanManager::Instance().GetAdornOtherOutCost(1300));
}

}  // namespace
