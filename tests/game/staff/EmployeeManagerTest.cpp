/*
 * Checks how the manager moves staff between work and rest, and what it writes to their saved
 * records. Most tests save a record, add a RecordingEmployee and then call StartManager; the
 * record has to be there first, because the manager acts on it as it starts. The member's list of
 * calls shows the order of the switches, while the record shows the stored state and the time the
 * shift ends. Game time also drives the device clock, so stepping the world is what lets a shift
 * run out.
 */
#include <gtest/gtest.h>

#include "StaffWorld.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"

using stafftest::kStart;
using stafftest::RecordingEmployee;
using stafftest::StaffWorld;

namespace {

// Length in seconds, read from the design table so that the expectations follow its edits. The
// group and level must have a row, since the result is dereferenced.
int WorkTime(int group, int lv) {
    return DataManager::Instance().GetEmployee(group, lv)->WorkTime;
}
int RestTime(int group, int lv) {
    return DataManager::Instance().GetEmployee(group, lv)->RestTime;
}

// Nine seconds span several of the manager's checks. The end time still at MinValue shows that no
// shift was scheduled for the hidden member either.
TEST(EmployeeManager, AGroupNotHiredStaysHiddenThroughEveryCheck) {
    StaffWorld staff;
    staff.Build();
    RecordingEmployee* cashier = staff.AddMember<RecordingEmployee>(300, {0, 0});
    staff.StartManager();
    staff.world.StepSeconds(9);
    EXPECT_FALSE(cashier->gameObject().activeSelf());
    EXPECT_TRUE(cashier->calls.empty());
    EXPECT_EQ(StaffWorld::Bean(300).workDueTime, engine::DateTime::MinValue());
}

// No frame is stepped between the level change and the checks, so the shift has to start inside
// SetEmployeeLv and not at the manager's next check.
TEST(EmployeeManager, HiringStartsALevelOneWorkShiftAtOnceWithoutASeniorityWait) {
    StaffWorld staff;
    staff.Build();
    RecordingEmployee* cashier = staff.AddMember<RecordingEmployee>(300, {0, 0});
    staff.StartManager();
    BeanManager::Instance().SetEmployeeLv(300, 1);
    EXPECT_TRUE(cashier->gameObject().activeSelf());
    EXPECT_EQ(cashier->calls, std::vector<std::string>{"work"});
    EXPECT_TRUE(cashier->IsWorking);
    const EmployeeBean& bean = StaffWorld::Bean(300);
    EXPECT_EQ(bean.workState, 1);
    EXPECT_EQ(bean.workDueTime, engine::Clock::Now().AddSeconds(WorkTime(300, 1)));
    EXPECT_EQ(bean.cdTime, engine::DateTime::MinValue());
    // A later level rise leaves the shift alone.
    BeanManager::Instance().SetEmployeeLv(300, 2);
    EXPECT_EQ(cashier->calls.size(), 1u);
}

TEST(EmployeeManager, ARestThatEndedHoursAgoStartsRestingThenWorksAFullShiftFromTheSwitch) {
    StaffWorld staff;
    staff.Build();
    // State 0 is rest and state 1 is work. The end lies four hours back, yet those hours are not
    // made up: the member enters the rest first and leaves it at the next check.
    StaffWorld::Save(300, 1, 0, kStart.AddHours(-4));
    RecordingEmployee* cashier = staff.AddMember<RecordingEmployee>(300, {0, 0});
    staff.StartManager();
    EXPECT_EQ(cashier->calls, std::vector<std::string>{"rest"});
    EXPECT_TRUE(cashier->restEffect->activeSelf());

    ASSERT_TRUE(staff.StepUntil([&] { return cashier->IsWorking; }, 2.5));
    // The first check comes one interval after the start, not in the starting frame.
    EXPECT_NEAR(engine::Time::time(), EmployeeManager::kCheckSeconds, 0.1);
    EXPECT_FALSE(cashier->restEffect->activeSelf());
    EXPECT_EQ(StaffWorld::Bean(300).workDueTime, engine::Clock::Now().AddSeconds(WorkTime(300, 1)));
    EXPECT_EQ(RunState::Instance().staff.groups[300].workShifts, 1);
}

TEST(EmployeeManager, ShiftsAlternateWithTheLengthsOfTheCurrentLevel) {
    StaffWorld staff;
    staff.Build();
    StaffWorld::Save(500, 2, 1, kStart.AddSeconds(1));
    RecordingEmployee* cleaner = staff.AddMember<RecordingEmployee>(500, {0, 0});
    staff.StartManager();
    ASSERT_TRUE(staff.StepUntil([&] { return !cleaner->IsWorking; }, 3));
    // StepUntil stops in the frame of the switch, so Now() is still the moment the new end was
    // counted from.
    EXPECT_EQ(StaffWorld::Bean(500).workDueTime, engine::Clock::Now().AddSeconds(RestTime(500, 2)));
    // The extra 3 seconds allow for the check, which can come up to one interval after the rest
    // has run out.
    ASSERT_TRUE(staff.StepUntil([&] { return cleaner->IsWorking; }, RestTime(500, 2) + 3));
    EXPECT_EQ(cleaner->calls, (std::vector<std::string>{"work", "rest", "work"}));
}

TEST(EmployeeManager, NeverRestingGroupsKeepTheWorkingState) {
    for (const int group : EmployeeManager::kAlwaysWorking) {
        SCOPED_TRACE(group);
        StaffWorld staff;
        staff.Build();
        StaffWorld::Save(group, 1, 1, kStart.AddSeconds(1));
        RecordingEmployee* member = staff.AddMember<RecordingEmployee>(group, {0, 0});
        staff.StartManager();
        staff.world.StepSeconds(2.5);
        // When the shift ends, these groups still get the StartRest call and a next end counted by
        // the rest length, but their record keeps state 1.
        EXPECT_EQ(member->calls, (std::vector<std::string>{"work", "rest"}));
        EXPECT_EQ(StaffWorld::Bean(group).workState, 1);
        EXPECT_EQ(StaffWorld::Bean(group).workDueTime,
                  engine::Clock::Now().AddSeconds(RestTime(group, 1)));
    }
}

// A device clock set back leaves saved ends far ahead; they count from now at most one length.
TEST(EmployeeManager, EndsFarAheadOfTheClockArePulledBackToOneLength) {
    StaffWorld staff;
    staff.Build();
    // Both times of group 300 are 30 days ahead. The shift end is cut to one rest of level 2, as
    // the saved state is rest, and cdTime to one waiting time.
    StaffWorld::Save(300, 2, 0, kStart.AddDays(30));
    StaffWorld::Bean(300).cdTime = kStart.AddDays(30);
    StaffWorld::Save(500, 2, 1, kStart.AddSeconds(5));  // within a shift: left alone
    staff.AddMember<RecordingEmployee>(300, {0, 0});
    staff.AddMember<RecordingEmployee>(500, {1, 0});
    staff.StartManager();
    const EmployeeBean& cashier = StaffWorld::Bean(300);
    EXPECT_EQ(cashier.workDueTime, kStart.AddSeconds(RestTime(300, 2)));
    // The wait is in minutes and comes from the row of level 1, one below the member's current
    // level.
    const int wait = DataManager::Instance().GetEmployee(300, 1)->UpdateTime;
    EXPECT_EQ(cashier.cdTime, kStart.AddMinutes(wait));
    EXPECT_EQ(StaffWorld::Bean(500).workDueTime, kStart.AddSeconds(5));
    // Stored, not only in memory.
    EXPECT_NE(
        engine::PlayerPrefs::GetString("Employee").find(kStart.AddMinutes(wait).ToInvariantText()),
        std::string::npos);
}

}  // namespace
