/*
 * Puts a cashier, a cleaner, a guard and a nurse to work in the test clinic and checks what each
 * does there in game time: collecting coins, sweeping litter, striking a thief, leaving tips. Each
 * member gets a saved record in the work state, is added to the world and is then started by the
 * manager. The saved shifts outlast the stepping of their tests, so the manager does not send
 * anyone to rest midway. The results are read from the scene, the wallet and the counters in
 * RunState, which tell staff work apart from the player's.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StaffWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/economy/DropCoin.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/staff/EmployeeBaoAn.h"
#include "game/staff/EmployeeCleaner.h"
#include "game/staff/EmployeeHushi.h"
#include "game/staff/EmployeeShouQian.h"
#include "game/staff/IBadGuy.h"
#include "game/visitors/Garbage.h"
#include "game/visitors/GarbageManager.h"

using stafftest::kStart;
using stafftest::StaffWorld;

namespace {

engine::Vec2 At(const engine::Component& c) {
    return c.transform().position().xy();
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).Length();
}

// Name of the animation on track 0, which the tests compare with the member's own animation names
// to see which step it is in.
std::string Playing(const AbstractEmployee& member) {
    return member.character->avatar->skAnim->CurrentName(0);
}

// A cashier hired and working for a minute, at the origin.
class CashierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        staff.Build();
        StaffWorld::Save(300, 1, 1, kStart.AddSeconds(60));
        cashier = staff.AddMember<EmployeeShouQian>(300, {0, 0});
        staff.StartManager();
    }
    DropCoin* Throw(engine::Vec2 at, const std::string& group) {
        return staff.clinic.coins->ThrowCoin(30, group, {at.x, at.y, 0}, true);
    }
    // The agent wants to move. This turns true as soon as a path is taken up, before the position
    // has changed enough to measure.
    bool Walking() const { return cashier->character->navAgent->desiredVelocity != engine::Vec2{}; }

    StaffWorld staff;
    EmployeeShouQian* cashier = nullptr;
};

// While there is no coin the member stands still and keeps a StartNewJob call pending. A coin is
// therefore noticed within one retry of a second, and 1.1 leaves room for a few frames.
TEST_F(CashierTest, WithNoCoinLooksEverySecondAndGoesAsSoonAsOneIsThrown) {
    staff.world.StepSeconds(3.3);
    EXPECT_EQ(Distance(At(*cashier), {0, 0}), 0);
    EXPECT_TRUE(cashier->IsInvoking("StartNewJob"));

    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    Throw({2, 0}, "100");
    EXPECT_TRUE(staff.StepUntil([&] { return Walking(); }, 1.1));
    ASSERT_TRUE(staff.StepUntil([&] { return staff.clinic.coins->coins.empty(); }, 8));
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver + 30);
    EXPECT_EQ(RunState::Instance().staff.coinGroupsCollected, 1);
}

// The walk aims at the spot, not at the coin, so losing the coin on the way does not cancel it.
// The group counter ends at 1 because the first coin was not collected by the cashier.
TEST_F(CashierTest, ACoinTakenMeanwhileStillGetsItsAnimationThenTheNextCoin) {
    DropCoin* first = Throw({2, 0}, "100");
    ASSERT_TRUE(staff.StepUntil([&] { return Walking(); }, 1.1));
    Throw({-2, 0}, "200");
    staff.clinic.coins->RecycleCoin(first);  // the player taps it
    ASSERT_TRUE(staff.StepUntil([&] { return Playing(*cashier) == cashier->shouqian; }, 5));
    EXPECT_GT(At(*cashier).x, 1);  // at the taken coin's spot (coins land near their spawn)
    ASSERT_TRUE(staff.StepUntil([&] { return staff.clinic.coins->coins.empty(); }, 10));
    // The second coin was thrown to x = -2, so a position left of -1 shows that the cashier
    // crossed the floor for it.
    EXPECT_LT(At(*cashier).x, -1);
    EXPECT_EQ(RunState::Instance().staff.coinGroupsCollected, 1);
}

// A step left over from the work shift does no work once the member rests.
TEST_F(CashierTest, AtRestAPendingRetryOrAnimationEndTakesNoCoin) {
    struct Case {
        const char* name;
        bool coinFirst;  // rest begins during the collecting animation, else during the retry
    };
    for (const Case c : {Case{"retry", false}, Case{"animation", true}}) {
        SCOPED_TRACE(c.name);
        StaffWorld other;
        other.Build();
        StaffWorld::Save(300, 1, 1, kStart.AddSeconds(60));
        auto* member = other.AddMember<EmployeeShouQian>(300, {0, 0});
        other.StartManager();
        // Brings the member to the step that rest is to interrupt. The coin at 0.5 is close enough
        // to reach the collecting animation soon; without a coin, half a second leaves the first
        // retry pending.
        if (c.coinFirst) {
            other.clinic.coins->ThrowCoin(30, "100", {0.5f, 0, 0}, false);
            ASSERT_TRUE(other.StepUntil([&] { return Playing(*member) == member->shouqian; }, 4));
        } else {
            other.world.StepSeconds(0.5);
            ASSERT_TRUE(member->IsInvoking("StartNewJob"));
        }
        // Called on the member directly, so that rest begins exactly in the middle of the pending
        // step and not at the manager's next check.
        member->StartRest();
        other.clinic.coins->ThrowCoin(30, "200", {2, 0, 0}, true);
        other.world.StepSeconds(6);
        // Six seconds are enough for the leftover step to fire. In the animation case both coins
        // remain, the one being collected and the new one; in the retry case only the new one was
        // ever thrown.
        EXPECT_EQ(other.clinic.coins->coins.size(), c.coinFirst ? 2u : 1u);
        EXPECT_LT(Distance(At(*member), member->RestPosition), 0.3f);
        EXPECT_EQ(RunState::Instance().staff.coinGroupsCollected, 0);
    }
}

TEST(Cleaner, SweepsTheNearestLitterFirstForNoPay) {
    StaffWorld staff;
    staff.Build();
    auto* litter = engine::GameObject::Create("GarbageManager")->AddComponent<GarbageManager>();
    StaffWorld::Save(500, 1, 1, kStart.AddSeconds(100));
    auto* cleaner = staff.AddMember<EmployeeCleaner>(500, {0, 0}, "qingjiegong");
    staff.StartManager();
    // The farther litter, 3 away against 1.5, is created first, so a cleaner that went by order of
    // creation would fail.
    Garbage* far = litter->CreateGarbage({-3, 0, 0});
    Garbage* near = litter->CreateGarbage({1.5f, 0, 0});
    // A Ref turns false once its object is destroyed, which a plain pointer cannot show.
    const engine::Ref<Garbage> farRef(far);
    const engine::Ref<Garbage> nearRef(near);
    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    ASSERT_TRUE(staff.StepUntil([&] { return !nearRef; }, 10));
    EXPECT_TRUE(farRef);
    ASSERT_TRUE(staff.StepUntil([&] { return !farRef; }, 15));
    EXPECT_LT(At(*cleaner).x, -2);
    EXPECT_EQ(RunState::Instance().staff.litterSwept, 2);
    EXPECT_EQ(RunState::Instance().litter.clearedByStaff, 2);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver);
    // Junk notifications count towards an achievement of the player, so litter swept by staff must
    // not raise one.
    for (const auto& [kind, count] : HandleManager::NotifyCounts())
        EXPECT_NE(kind, "Junk") << count;
}

// A target whose place and state the test sets by hand. It notes the game time of each blow so
// that the gaps can be measured, and it is not worn down by damage, so the guard can go on
// striking.
class FakeBadGuy : public IBadGuy {
  public:
    bool IsChaseable() const override { return exposed && !leaving; }
    engine::Vec2 ChasePosition() const override { return position; }
    void TakeBlow(float damage) override { blows.push_back({engine::Time::time(), damage}); }

    struct Blow {
        double t;
        float damage;
    };
    engine::Vec2 position;
    bool exposed = true;
    bool leaving = false;
    std::vector<Blow> blows;
};

class GuardTest : public ::testing::Test {
  protected:
    // The target hooks are global and the thief hook captures this fixture. Left in place, it
    // would point at a destroyed fixture in the next test.
    void TearDown() override {
        GuardTargets::thief = nullptr;
        GuardTargets::yiNao = nullptr;
    }
    void Start(int lv, std::optional<engine::Vec2> thiefAt) {
        staff.Build();
        StaffWorld::Save(400, lv, 1, kStart.AddSeconds(600));
        guard = staff.AddMember<EmployeeBaoAn>(400, {0, 0}, "baoan");
        // The hook is set before the manager starts, so that the guard's first look already finds
        // the thief. Without a position it stays empty and there is nobody to chase.
        if (thiefAt) {
            thief.position = *thiefAt;
            GuardTargets::thief = [this] { return &thief; };
        }
        staff.StartManager();
    }

    StaffWorld staff;
    EmployeeBaoAn* guard = nullptr;
    FakeBadGuy thief;
};

// Target type 0 means no target. The pending TrackBadGuy call shows that the guard has not given
// up looking after five seconds.
TEST_F(GuardTest, WithNobodyToChaseItWaitsAtItsPostLookingEveryTwoSeconds) {
    Start(1, std::nullopt);
    staff.world.StepSeconds(5);
    EXPECT_EQ(guard->targetType, 0);
    EXPECT_LT(Distance(At(*guard), {0, 0}), 0.05f);
    EXPECT_TRUE(guard->IsInvoking("TrackBadGuy"));
}

TEST_F(GuardTest, StrikesAnExposedThiefAtMostOncePerAttackInterval) {
    Start(2, engine::Vec2{1.5f, 0});
    // In the guard's row SkillVal1 is the damage, SkillVal2 a speed bonus in percent and SkillVal3
    // the seconds between blows. A bonus of 20, for example, would give a speed of 1.2.
    const Employee& row = *DataManager::Instance().GetEmployee(400, 2);
    staff.world.StepSeconds(8);
    EXPECT_EQ(guard->targetType, 1);
    ASSERT_GE(thief.blows.size(), 3u);
    // Compares each blow with the one before it. The margin of 1e-6 absorbs rounding in the summed
    // frame times.
    for (size_t i = 1; i < thief.blows.size(); ++i)
        EXPECT_GT(thief.blows[i].t - thief.blows[i - 1].t, row.SkillVal3 - 1e-6);
    EXPECT_EQ(thief.blows.front().damage, row.SkillVal1);
    EXPECT_FLOAT_EQ(guard->character->navAgent->speed, 1 + row.SkillVal2 / 100);
    EXPECT_EQ(RunState::Instance().staff.blows, static_cast<int>(thief.blows.size()));
}

// The thief is exposed and only 0.3 away, so leaving is the one thing that keeps it from being
// chased. The flag is set before Start, ahead of the guard's first look.
TEST_F(GuardTest, ALeavingThiefIsNotStruck) {
    thief.leaving = true;
    Start(1, engine::Vec2{0.3f, 0});
    staff.world.StepSeconds(6);
    EXPECT_TRUE(thief.blows.empty());
    EXPECT_EQ(guard->targetType, 0);
}

// Level 9 has no row, so the guard strikes for 1 damage every 0.5 seconds at speed 2, and the log
// names the missing level.
TEST_F(GuardTest, ALevelWithoutARowUsesTheDefaultsAndSaysSo) {
    std::vector<std::string> lines;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(
        [&lines](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Start(9, engine::Vec2{1.5f, 0});
    staff.world.StepSeconds(6);
    // The sink writes into the local list, so it is removed before the checks, where a failing
    // ASSERT would leave the function.
    engine::Log::SetSink({});
    ASSERT_GE(thief.blows.size(), 3u);
    for (size_t i = 1; i < thief.blows.size(); ++i)
        EXPECT_GT(thief.blows[i].t - thief.blows[i - 1].t, 0.5 - 1e-6);
    // The upper bound matters too: a gap between 0.5 and 0.6 shows that the default interval sets
    // the pace, not merely that blows are rare.
    EXPECT_LT(thief.blows[1].t - thief.blows[0].t, 0.6);
    EXPECT_EQ(thief.blows.front().damage, 1);
    EXPECT_FLOAT_EQ(guard->character->navAgent->speed, 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), EmployeeBaoAn::kLevelError), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "guard attack"), lines.end());
}

TEST(Nurse, TipsEveryMinuteToTheRightFirstThenToTheLeft) {
    StaffWorld staff;
    staff.Build();
    StaffWorld::Save(100, 1, 1, kStart.AddSeconds(600));
    auto* nurse = staff.AddMember<EmployeeHushi>(100, {0, 0}, "hushi");
    nurse->WanderArea = {-3, -3, 6, 6};
    staff.StartManager();
    CoinThrower& coins = *staff.clinic.coins;
    std::vector<float> sides;  // landing x minus the nurse's x when thrown
    for (int tip = 0; tip < 2; ++tip) {
        // Nobody collects coins in this test, so a larger count means a new tip, and that tip is
        // the last coin in the list.
        const size_t before = coins.coins.size();
        ASSERT_TRUE(staff.StepUntil([&] { return coins.coins.size() > before; }, 61));
        const float thrownAt = At(*nurse).x;
        DropCoin* coin = coins.coins.back().get();
        EXPECT_EQ(coin->group, EmployeeHushi::kTipGroup);
        EXPECT_EQ(coin->Price, EmployeeHushi::kTip);
        // The coin is still moving while it jumps, so its side is judged after landing, against
        // where the nurse stood at the throw; she wanders on meanwhile.
        ASSERT_TRUE(staff.StepUntil([&] { return !coin->IsJumping(); }, 5));
        sides.push_back(At(*coin).x - thrownAt);
    }
    EXPECT_NEAR(engine::Time::time(), 120, 6);
    EXPECT_GT(sides[0], 0);
    EXPECT_LT(sides[1], 0);
    EXPECT_EQ(RunState::Instance().staff.tips, 2);
}

}  // namespace
