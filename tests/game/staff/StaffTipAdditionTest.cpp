/*
 * Checks that the staff's tip total adds up SkillVal1 at the current level of each hired group
 * that tips, skipping the unhired and the kinds that do not tip.
 */
#include <gtest/gtest.h>

#include "StaffWorld.h"
#include "game/staff/StaffTipAddition.h"

using stafftest::StaffWorld;

namespace {

TEST(StaffTipAddition, CountsHiredRowsThatTipTruncatingTheirValue) {
    StaffWorld staff;
    // The value 2.9 tells cutting (2) from rounding (3).
    staff.Build({{"Employee", [](guesttest::Json& rows) {
                      guesttest::ForGroup(rows, 300, [](guesttest::Json& row) {
                          if (row["Level"].get<int>() == 1)
                              row["SkillVal1"] = 2.9;
                      });
                  }}});
    EXPECT_EQ(StaffTipAddition(), 0);  // nobody hired
    StaffWorld::Bean(300).lv = 1;      // tips, 2.9 a minute: 2
    StaffWorld::Bean(400).lv = 1;      // does not tip
    EXPECT_EQ(StaffTipAddition(), 2);
    // Each value is cut before it is added, so fractions of two groups never make up a whole.
    StaffWorld::Bean(100).lv = 3;
    EXPECT_EQ(StaffTipAddition(),
              2 + static_cast<int>(DataManager::Instance().GetEmployee(100, 3)->SkillVal1));
}

}  // namespace
