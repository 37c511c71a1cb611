// The shipped design tables hold together: every record has the members the loader maps, every
// group and level the game code names exists, every cross reference points at a real record, and
// the values obey the rules the floor, windows and tasks read them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesignTables.h"
#include "engine/assets/Resources.h"
#include "game/config/DataManager.h"
#include "game/config/GameSettings.h"

namespace {

using design::ByGroup;
using design::HasChinese;
using design::Int;
using design::Json;
using design::LargestPlaceholder;
using design::ParseInt;
using design::Real;
using design::Split;
using design::Text;
using design::Where;

using Groups = std::map<int64_t, std::vector<Json>>;

// The tables are kept here as raw JSON, read without DataManager, so the checks do not depend on
// the loader they are compared with at the end. The flat tables serve checks by record, and the
// grouped copies serve checks by group and level position. Groups is a std::map, so loops over it
// run in ascending group number.
class DesignDataTest : public ::testing::Test {
  protected:
    // gtest runs this once before the first test of the suite, so the files are read once for
    // these members. The flat tables must be loaded before they are grouped.
    static void SetUpTestSuite() {
        adorn = design::LoadTable("Adorn");
        illness = design::LoadTable("Illness");
        customer = design::LoadTable("Customer");
        employee = design::LoadTable("Employee");
        mainTask = design::LoadTable("MainTask");
        dailyTasks = design::LoadTable("DailyTasks");
        achieve = design::LoadTable("Achieve");
        // With the last argument false a syntax error gives a discarded value instead of an
        // exception. The tuning test then reports it through is_object.
        settings = Json::parse(design::ReadAsset("GameSettings.json"), nullptr, false);
        adornGroups = ByGroup(adorn, "Adorn");
        illnessGroups = ByGroup(illness, "Illness");
        employeeGroups = ByGroup(employee, "Employee");
        achieveGroups = ByGroup(achieve, "Achieve");
    }

    // Level is a position in the group, not the value of the Level member;
    // LevelsFollowTheirPositionInTheGroup keeps the two equal. An unknown group, a negative level
    // or one past the end gives null, and the sign is tested before the cast to size_t.
    static const Json* AdornRecord(int64_t group, int64_t level) {
        const auto it = adornGroups.find(group);
        if (it == adornGroups.end() || level < 0 || level >= int64_t(it->second.size()))
            return nullptr;
        return &it->second[size_t(level)];
    }
    // A group with three rows gives 2. An unknown group gives -1, so a check that a level from 1
    // upwards is at most this value fails without a separate lookup.
    static int64_t TopLevel(const Groups& groups, int64_t group) {
        const auto it = groups.find(group);
        return it == groups.end() ? -1 : int64_t(it->second.size()) - 1;
    }
    // A PrestigeClaim of -1 on the group's first row is the mark for "known". A group that does
    // not exist, such as the -1 used for "no illness", gives false.
    static bool KnownFromStart(int64_t illnessGroup) {
        const auto it = illnessGroups.find(illnessGroup);
        return it != illnessGroups.end() &&
               Int(it->second.front(), "PrestigeClaim", "Illness.json") == -1;
    }

    // These are shared by the tests of the suite, so treat them as read-only: a change made in one
    // test would reach those that run after it.
    static inline Json adorn, illness, customer, employee, mainTask, dailyTasks, achieve, settings;
    static inline Groups adornGroups, illnessGroups, employeeGroups, achieveGroups;
};

// ---------------------------------------------------------------- record shapes

enum class Kind { Int, Real, Text };

// The expected members of one table, each with the kind of value it must hold. The table name is
// also what LoadTable is called with.
struct Shape {
    const char* table;
    std::vector<std::pair<const char*, Kind>> members;
};

const Kind I = Kind::Int, R = Kind::Real, T = Kind::Text;

// A member added to a table must be added here too, or it is reported as unknown. Names must match
// the JSON keys letter for letter, including spellings such as SkillTpye and the lower-case reward
// and type. The order within a table does not matter.
const std::vector<Shape> kShapes = {
    {"Adorn",
     {{"ID", I},
      {"Group", I},
      {"Region", I},
      {"Level", I},
      {"Name", T},
      {"Name1", T},
      {"Description", T},
      {"NormalUnlockCost", I},
      {"UnlockCost", I},
      {"PrestigeClaim", I},
      {"PrestigeAddition", I},
      {"TipAddition", I},
      {"TipMax", I},
      {"OtherCost", I},
      {"Output", I},
      {"SpeedAddition", I},
      {"Icon", T},
      {"ShopType", T}}},
    {"Illness",
     {{"ID", I},
      {"Group", I},
      {"Level", I},
      {"Name", T},
      {"Description", T},
      {"MakeTime", I},
      {"UseTime", I},
      {"PrestigeClaim", I},
      {"LetterClaim", I},
      {"ItemClaim", I},
      {"AdornClaim", T},
      {"Story", I},
      {"UnlockCost", I},
      {"UnlockCostType", I},
      {"Output", I},
      {"Aspect", I}}},
    {"Customer",
     {{"ID", I},
      {"Group", I},
      {"Name", T},
      {"Description", T},
      {"Icon", T},
      {"MasterUnlock", T},
      {"UnlockPrestige", I},
      {"UnlockAdorn", T},
      {"UnlockLetter", I},
      {"UnlockHair", I},
      {"UnlockAdvertise", I},
      {"HairChose", T},
      {"SkillDesc", T},
      {"SkillTpye", I},
      {"SkillVal", T},
      {"Story", I},
      {"reward", I},
      {"type", I},
      {"AppointmentTask", T}}},
    {"Employee",
     {{"ID", I},
      {"Group", I},
      {"Region", I},
      {"Name", T},
      {"Description", T},
      {"Level", I},
      {"UpdateCost", I},
      {"UpdateTime", I},
      {"PrestigeAddition", I},
      {"IsTipAddition", I},
      {"SkillDesc", T},
      {"SkillVal1", R},
      {"SkillVal2", R},
      {"SkillVal3", R},
      {"WorkTime", I},
      {"RestTime", I},
      {"Dialog", T},
      {"Unlock", I}}},
    {"MainTask",
     {{"ID", I},
      {"Description", T},
      {"Tag", T},
      {"Finished", T},
      {"FinishedType", T},
      {"Reward", I},
      {"RewardType", I},
      {"PatchV", I},
      {"MaxPatchVersion", I}}},
    {"DailyTasks",
     {{"ID", I},
      {"Description", T},
      {"Npc", I},
      {"Target", I},
      {"TargetType", I},
      {"Reward", I},
      {"RewardType", I},
      {"DayofNum", I}}},
    {"Achieve",
     {{"ID", I},
      {"Group", I},
      {"Description", T},
      {"Npc", I},
      {"Target", I},
      {"TargetType", I},
      {"Reward", I},
      {"RewardType", I}}},
};

// The check runs both ways: each listed member is read with the reader for its kind, and then each
// member of the record is looked up in the list.
TEST_F(DesignDataTest, EveryRecordHasExactlyTheMappedMembers) {
    for (const Shape& shape : kShapes) {
        const Json table = design::LoadTable(shape.table);
        EXPECT_FALSE(table.empty()) << shape.table << ".json is empty";
        for (size_t i = 0; i < table.size(); ++i) {
            const Json& row = table[i];
            const std::string where = Where(shape.table, i, row);
            // The member reads below need an object, so the test stops here if the row is
            // something else.
            ASSERT_TRUE(row.is_object()) << where << ": not a JSON object";
            std::set<std::string> known;
            for (const auto& [member, kind] : shape.members) {
                // The name is entered before the optional case is skipped, so a later task that
                // does carry MaxPatchVersion is not called unknown.
                known.insert(member);
                // Only the first main task carries the tables' version.
                const bool optional = std::string(member) == "MaxPatchVersion" && i > 0;
                // Only an absent optional member is skipped; one that is present still has its
                // kind checked.
                if (optional && !row.contains(member))
                    continue;
                // The values read are not used. These calls matter for what the readers report
                // when a member is missing or of another kind.
                if (kind == Kind::Int)
                    Int(row, member, where);
                else if (kind == Kind::Real)
                    Real(row, member, where);
                else
                    Text(row, member, where);
            }
            // This is the reverse direction and catches misspelt or left-over members, which the
            // reads above cannot notice.
            for (const auto& [member, value] : row.items())
                EXPECT_TRUE(known.count(member)) << where << ": unknown member " << member;
        }
    }
}

// Values the game reads as 32-bit integers must fit, and no table value should come near.
TEST_F(DesignDataTest, EveryNumberFitsIn32Bits) {
    // A lambda cannot name itself, so it is passed to itself as `self`. The return type has to be
    // written out, because the recursive call comes before there is anything to deduce it from.
    const auto check = [](const Json& value, const std::string& where, auto&& self) -> void {
        if (value.is_object() || value.is_array()) {
            // For arrays items() gives the index as the key, so a failure reads like
            // Adorn.json.3.Output.
            for (const auto& [key, item] : value.items())
                self(item, where + "." + key, self);
            return;
        }
        if (value.is_number()) {
            // A double holds every 32-bit integer exactly, so the comparison loses nothing. Both
            // limits are themselves refused.
            EXPECT_LT(value.get<double>(), 2147483647.0) << where;
            EXPECT_GT(value.get<double>(), -2147483648.0) << where;
        }
        if (value.is_string()) {
            // Numbers written as text count as well, since the loader accepts them for number
            // members. Text that does not parse as a number is passed over.
            if (const auto n = ParseInt(value.get<std::string>())) {
                EXPECT_LT(*n, 2147483647) << where;
                // 2147483648 does not fit in an int, so the LL suffix states that the comparison
                // is made in 64 bits.
                EXPECT_GT(*n, -2147483648LL) << where;
            }
        }
    };
    for (const Shape& shape : kShapes)
        check(design::LoadTable(shape.table), std::string(shape.table) + ".json", check);
    check(settings, "GameSettings.json", check);
}

TEST_F(DesignDataTest, PlayerTextsAreChinese) {
    // One table with the members a player gets to read. The pointers refer to the fixture's shared
    // tables, which are filled before the test body builds this list.
    struct TextMembers {
        const Json* table;
        const char* name;
        std::vector<const char*> members;
    };
    const std::vector<TextMembers> cases = {
        {&adorn, "Adorn", {"Name", "Name1", "Description"}},
        {&illness, "Illness", {"Name", "Description"}},
        {&customer, "Customer", {"Name", "Description"}},
        {&employee, "Employee", {"Name", "Description", "SkillDesc"}},
        {&mainTask, "MainTask", {"Description", "Tag"}},
        {&dailyTasks, "DailyTasks", {"Description"}},
        {&achieve, "Achieve", {"Description"}},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.table->size(); ++i) {
            const std::string where = Where(c.name, i, (*c.table)[i]);
            for (const char* member : c.members)
                EXPECT_TRUE(HasChinese(Text((*c.table)[i], member, where)))
                    << where << ": " << member << " is not a Chinese text";
        }
    }
}

// ---------------------------------------------------------------- grouped tables

// Level n of a group is its record at position n: Level must say so.
TEST_F(DesignDataTest, LevelsFollowTheirPositionInTheGroup) {
    const std::vector<std::pair<const char*, const Groups*>> cases = {
        {"Adorn", &adornGroups}, {"Illness", &illnessGroups}, {"Employee", &employeeGroups}};
    for (const auto& [name, groups] : cases) {
        for (const auto& [group, rows] : *groups) {
            // The game finds a level by position, so a row out of order would be served under the
            // wrong level. The third row of a group, for example, must say Level 2.
            for (size_t pos = 0; pos < rows.size(); ++pos)
                EXPECT_EQ(Int(rows[pos], "Level", name), int64_t(pos))
                    << name << ".json group " << group << " record " << pos;
        }
    }
}

TEST_F(DesignDataTest, GroupsTheCodeNamesExistWithSensibleLevelCounts) {
    // One group that the game code refers to by number. Both level limits are inclusive, and the
    // role only explains a failure message.
    struct Need {
        const char* table;
        const Groups* groups;
        int64_t group;
        size_t minLevels;
        size_t maxLevels;
        const char* role;
    };
    const std::vector<Need> needs = {
        {"Adorn", &adornGroups, 100, 2, 5, "first consultation desk"},
        {"Adorn", &adornGroups, 200, 2, 5, "second consultation desk"},
        {"Adorn", &adornGroups, 300, 2, 5, "third consultation desk"},
        {"Adorn", &adornGroups, 2000, 2, 5, "first drug machine"},
        {"Adorn", &adornGroups, 2100, 2, 5, "second drug machine"},
        {"Adorn", &adornGroups, 700, 2, 5, "tip box"},
        {"Adorn", &adornGroups, 900, 2, 5, "guide desk (stand daoyitai)"},
        {"Adorn", &adornGroups, 1300, 2, 5, "newspaper stand (stand baokan)"},
        {"Adorn", &adornGroups, 1400, 2, 5, "laboratory bench (stand huayantai)"},
        {"Illness", &illnessGroups, 100, 3, 6, "illness known from the start"},
        {"Employee", &employeeGroups, 100, 6, 99, "nurse"},
        {"Employee", &employeeGroups, 200, 6, 99, "triage guide (automatic bubble service)"},
        {"Employee", &employeeGroups, 300, 6, 99, "cashier"},
        {"Employee", &employeeGroups, 400, 6, 99, "guard"},
        {"Employee", &employeeGroups, 500, 6, 99, "cleaner"},
    };
    for (const Need& n : needs) {
        const auto it = n.groups->find(n.group);
        // The iterator is dereferenced next, so a missing group has to end the test here.
        ASSERT_NE(it, n.groups->end())
            << n.table << ".json has no group " << n.group << " (" << n.role << ")";
        EXPECT_GE(it->second.size(), n.minLevels) << n.table << " group " << n.group;
        EXPECT_LE(it->second.size(), n.maxLevels) << n.table << " group " << n.group;
    }
    EXPECT_GE(adornGroups.size(), 20u);
    // The range of 2 to 5 levels holds for every facility group, not just for those named in the
    // list above.
    for (const auto& [group, rows] : adornGroups) {
        EXPECT_GE(rows.size(), 2u) << "Adorn group " << group;
        EXPECT_LE(rows.size(), 5u) << "Adorn group " << group;
    }
    EXPECT_GE(customer.size(), 8u);
}

// ---------------------------------------------------------------- facilities

TEST_F(DesignDataTest, FacilityPricesAndRegions) {
    for (const auto& [group, rows] : adornGroups) {
        // Level 0 sets the region, and the other levels of the group are compared with it.
        const int64_t region = Int(rows.front(), "Region", "Adorn");
        EXPECT_TRUE(region == 0 || region == 1) << "Adorn group " << group << " region " << region;
        // Starting from 0 means that the first price in the group must be above zero.
        int64_t previous = 0;
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            const std::string where =
                "Adorn group " + std::to_string(group) + " level " + std::to_string(lv);
            EXPECT_EQ(Int(rows[lv], "Region", where), region) << where << ": region differs";
            const int64_t cost = Int(rows[lv], "NormalUnlockCost", where);
            // Only level 0 may be marked as owned, and the remaining checks are skipped for it.
            // `previous` stays 0, so prices -1, 50, 80 pass, while -1 on a later level fails the
            // rising check.
            if (lv == 0 && cost == -1)
                continue;  // owned from the start
            EXPECT_GT(cost, previous) << where << ": a later style must cost more";
            previous = cost;
            EXPECT_GE(Int(rows[lv], "PrestigeClaim", where), 0) << where;
            // A result of 0 from rfind with position 0 means that the path begins with this
            // folder.
            EXPECT_TRUE(Text(rows[lv], "Icon", where).rfind("Textures/Icons/Adorn/", 0) == 0)
                << where << ": icon outside Textures/Icons/Adorn/";
        }
    }
}

// The tutorial buys the first desk and then the first machine with the starting acorns.
TEST_F(DesignDataTest, TutorialPurchasesAreAffordableFromTheStart) {
    const Json* desk = AdornRecord(100, 0);
    const Json* machine = AdornRecord(2000, 0);
    // Both records are dereferenced below, so the test cannot go on without them.
    ASSERT_TRUE(desk && machine);
    const int64_t deskCost = Int(*desk, "NormalUnlockCost", "Adorn 100/0");
    const int64_t machineCost = Int(*machine, "NormalUnlockCost", "Adorn 2000/0");
    EXPECT_GT(deskCost, 0) << "the first desk must not be owned at start";
    EXPECT_GT(machineCost, 0) << "the first machine must not be owned at start";
    // The two prices are added because both purchases come out of the same starting amount. With
    // InitialSilver at 200, prices of 120 and 80 just pass, while 120 and 90 fail although each
    // would be affordable alone.
    EXPECT_LE(deskCost + machineCost, Int(settings, "InitialSilver", "GameSettings"));
    // The settings start the player with 0 prestige, so a claim above 0 would block the tutorial
    // at this purchase.
    EXPECT_EQ(Int(*desk, "PrestigeClaim", "Adorn 100/0"), 0);
    EXPECT_EQ(Int(*machine, "PrestigeClaim", "Adorn 2000/0"), 0);
}

// Each value row is read for its own purpose only; a value elsewhere would be shown but do nothing.
TEST_F(DesignDataTest, FacilityValuesSitWhereTheGameReadsThem) {
    // These are the stand groups that GroupsTheCodeNamesExistWithSensibleLevelCounts lists as
    // well; a new stand has to be added in both tests.
    const std::set<int64_t> stands = {900, 1300, 1400};
    int outputGroups = 0;
    int decorations = 0;
    for (const auto& [group, rows] : adornGroups) {
        const std::string g = "Adorn group " + std::to_string(group);
        bool anyOutput = false;
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            const std::string where = g + " level " + std::to_string(lv);
            const int64_t tipMax = Int(rows[lv], "TipMax", where);
            const int64_t other = Int(rows[lv], "OtherCost", where);
            anyOutput = anyOutput || Int(rows[lv], "Output", where) > 0;
            // The rule is strict on both sides: group 700 must have a TipMax on each level, and
            // other groups must have 0.
            if (group == 700) {
                EXPECT_GT(tipMax, 0) << where << ": every tip box level adds capacity";
            } else {
                EXPECT_EQ(tipMax, 0) << where << ": TipMax is read for the tip box only";
            }
            if (stands.count(group)) {
                EXPECT_GT(other, 0) << where << ": a stand charges its visitors";
            } else {
                EXPECT_EQ(other, 0) << where << ": OtherCost is read for stands only";
            }
        }
        // Income every 30 s is switched on by level 0 alone.
        const int64_t output0 = Int(rows.front(), "Output", g);
        // Outputs of 0, 3, 5 over the levels fail because the income would never be switched on;
        // 1, 3, 5 pass.
        if (anyOutput) {
            EXPECT_GE(output0, 1) << g << ": output on later levels needs output on level 0";
        }
        // The comparison adds 1 when true and 0 when false.
        outputGroups += output0 >= 1;
        // Groups that have a job of their own are kept out of the decoration count, even if they
        // also add prestige and tips.
        const bool fixed =
            group == 100 || group == 700 || stands.count(group) || group == 2000 || anyOutput;
        if (!fixed && Int(rows.front(), "PrestigeAddition", g) > 0 &&
            Int(rows.front(), "TipAddition", g) > 0)
            ++decorations;
    }
    EXPECT_GE(outputGroups, 2) << "facilities paying every 30 s";
    EXPECT_GE(decorations, 3) << "decorations adding prestige and tip rate";
}

TEST_F(DesignDataTest, ShopTypeListsExactlyTheRowsWithAValue) {
    // The position in this list is the row number used in ShopType: 0 is PrestigeAddition and 5 is
    // SpeedAddition. Changing the order changes what the numbers are checked against.
    const std::vector<const char*> rowMembers = {
        "PrestigeAddition", "TipAddition", "TipMax", "OtherCost", "Output", "SpeedAddition"};
    for (size_t i = 0; i < adorn.size(); ++i) {
        const std::string where = Where("Adorn", i, adorn[i]);
        std::set<int64_t> listed;
        // A ShopType of "0,1" says that PrestigeAddition and TipAddition have values and the other
        // four are zero. The numbers go into a set, so order and repeats make no difference.
        for (const std::string& piece : Split(Text(adorn[i], "ShopType", where), ',')) {
            const auto row = ParseInt(piece);
            // ParseInt may give no value, so `row` is tested before it is dereferenced.
            ASSERT_TRUE(row && *row >= 0 && *row <= 5) << where << ": ShopType piece " << piece;
            listed.insert(*row);
        }
        for (size_t row = 0; row < rowMembers.size(); ++row) {
            const bool hasValue = Int(adorn[i], rowMembers[row], where) != 0;
            // Comparing two truths catches both mistakes: a row listed without a value and a value
            // that is not listed.
            EXPECT_EQ(listed.count(int64_t(row)) == 1, hasValue)
                << where << ": value row " << row << " (" << rowMembers[row] << ")";
        }
    }
}

// ---------------------------------------------------------------- illnesses

TEST_F(DesignDataTest, IllnessGroupsAreConsecutiveHundreds) {
    // The illness icon is picture number group / 100 - 1, so the groups run 100, 200, ...
    ASSERT_GE(illnessGroups.size(), 8u);
    // This relies on the map's ascending order, so the first group met is the smallest.
    int64_t expected = 100;
    for (const auto& [group, rows] : illnessGroups) {
        EXPECT_EQ(group, expected) << "Illness groups must be 100, 200, ... without gaps";
        // The next number is taken from the group just seen, so one gap is reported once. With
        // 100, 200, 400, 500 only 400 fails, because 500 is then expected.
        expected = group + 100;
        EXPECT_GE(rows.size(), 3u) << "Illness group " << group;
        EXPECT_LE(rows.size(), 6u) << "Illness group " << group;
    }
}

TEST_F(DesignDataTest, OnlyTheFirstIllnessIsKnownFromTheStart) {
    for (size_t i = 0; i < illness.size(); ++i) {
        const std::string where = Where("Illness", i, illness[i]);
        // The -1 mark must sit on group 100 level 0 and nowhere else, so group 100 is the one
        // group for which KnownFromStart holds.
        const bool first =
            Int(illness[i], "Group", where) == 100 && Int(illness[i], "Level", where) == 0;
        if (first) {
            EXPECT_EQ(Int(illness[i], "PrestigeClaim", where), -1) << where;
        } else {
            EXPECT_GE(Int(illness[i], "PrestigeClaim", where), 0) << where;
        }
    }
}

TEST_F(DesignDataTest, IllnessLevelsGrow) {
    std::set<int64_t> aspects;
    for (const auto& [group, rows] : illnessGroups) {
        // A group exists only through its rows, so size() - 1 does not wrap around.
        const size_t top = rows.size() - 1;
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            const std::string where =
                "Illness group " + std::to_string(group) + " level " + std::to_string(lv);
            aspects.insert(Int(rows[lv], "Aspect", where));
            for (const char* member : {"MakeTime", "UseTime", "Output"})
                EXPECT_GT(Int(rows[lv], member, where), 0) << where << ": " << member;
            // The comparison starts at level 2. With MakeTime 5, 5, 6, 7 levels 2 and 3 are
            // compared with the row before them, and the equal pair at the start is allowed.
            if (lv >= 2) {
                // Level 0 shows what learning gives, so it repeats level 1; from there on rise.
                for (const char* member : {"MakeTime", "UseTime", "Output"})
                    EXPECT_GT(Int(rows[lv], member, where), Int(rows[lv - 1], member, where))
                        << where << ": " << member << " must rise";
            }
            // Row n prices the step to level n + 1; the top row has nothing left to buy, and a
            // price or a prestige need there would still be shown.
            if (lv == top) {
                // For a group with levels 0 to 3, the prices 50, 80, 120, 0 pass: three steps are
                // for sale and the last row has none.
                EXPECT_EQ(Int(rows[lv], "UnlockCost", where), 0) << where;
                EXPECT_EQ(Int(rows[lv], "PrestigeClaim", where), 0) << where;
            } else if (!(lv == 0 && KnownFromStart(group))) {
                // Level 0 of the illness known from the start is left out, as that step is never
                // bought.
                EXPECT_GT(Int(rows[lv], "UnlockCost", where), 0) << where;
                // Level 1 of the known illness has no priced row before it to compare with, so its
                // rise is checked from level 2 on. For the other groups the comparison starts at
                // level 1.
                if (lv > 0 && !(lv == 1 && KnownFromStart(group))) {
                    EXPECT_GT(Int(rows[lv], "UnlockCost", where),
                              Int(rows[lv - 1], "UnlockCost", where))
                        << where << ": UnlockCost must rise";
                    EXPECT_GE(Int(rows[lv], "PrestigeClaim", where),
                              Int(rows[lv - 1], "PrestigeClaim", where))
                        << where << ": PrestigeClaim must not fall";
                }
            }
        }
    }
    // Aspect is a position in the medicine picture list: 0, 1, 2 ... without holes.
    ASSERT_FALSE(aspects.empty());
    // The set is sorted and free of repeats, so a first value of 0 and a last value of size - 1
    // leave no room for holes. {0, 1, 3} fails because its last value is 3 and not 2.
    EXPECT_EQ(*aspects.begin(), 0);
    EXPECT_EQ(*aspects.rbegin(), int64_t(aspects.size()) - 1);
}

// ---------------------------------------------------------------- patient types

TEST_F(DesignDataTest, PatientTypeReferencesNameRealRecords) {
    std::set<int64_t> seen;
    for (size_t i = 0; i < customer.size(); ++i) {
        const Json& row = customer[i];
        const std::string where = Where("Customer", i, row);
        // Customers are looked up by Group rather than by ID, so the number has to be unique.
        // insert gives false in `second` when the value is already there.
        EXPECT_TRUE(seen.insert(Int(row, "Group", where)).second) << where << ": group repeats";
        EXPECT_FALSE(Text(row, "Icon", where).empty()) << where;

        const int64_t hair = Int(row, "UnlockHair", where);
        // -1 stands for no such requirement. Another value must be an existing illness group.
        EXPECT_TRUE(hair == -1 || illnessGroups.count(hair)) << where << ": UnlockHair " << hair;
        const int64_t prestige = Int(row, "UnlockPrestige", where);
        // Zero is refused: a type without a prestige requirement has to say -1.
        EXPECT_TRUE(prestige == -1 || prestige > 0) << where << ": UnlockPrestige " << prestige;

        const std::string unlockAdorn = Text(row, "UnlockAdorn", where);
        if (unlockAdorn != "-1") {
            // The text is a list of group,level pairs separated by '|'. "700,1|900,0" asks for
            // level 1 of group 700 and level 0 of group 900, and both must exist.
            for (const std::string& pair : Split(unlockAdorn, '|')) {
                const auto parts = Split(pair, ',');
                // The two pieces are indexed below, so an entry with another number of parts ends
                // the test here.
                ASSERT_EQ(parts.size(), 2u) << where << ": UnlockAdorn entry '" << pair << "'";
                const auto group = ParseInt(parts[0]);
                const auto level = ParseInt(parts[1]);
                ASSERT_TRUE(group && level) << where << ": UnlockAdorn entry '" << pair << "'";
                EXPECT_NE(AdornRecord(*group, *level), nullptr)
                    << where << ": UnlockAdorn names no facility level '" << pair << "'";
            }
        }
        // The spawner splits at "," and ".", the new-patient window only at ",".
        const std::string chose = Text(row, "HairChose", where);
        // "-1" marks an empty choice here too; other text is a list of illness groups such as
        // "100,200".
        if (chose != "-1") {
            EXPECT_EQ(chose.find('.'), std::string::npos) << where << ": HairChose uses '.'";
            for (const std::string& piece : Split(chose, ',')) {
                const auto group = ParseInt(piece);
                // The parse result is tested first, so a piece that is not a number fails without
                // being dereferenced.
                EXPECT_TRUE(group && illnessGroups.count(*group))
                    << where << ": HairChose names no illness '" << piece << "'";
            }
        }
    }
}

TEST_F(DesignDataTest, PatientTypesCoverEveryWayOfUnlocking) {
    // Each flag records that at least one type unlocks in that way. They are collected over the
    // whole table, since one type can count for several ways.
    bool fromStart = false, type101 = false, byPrestige = false, byFacility = false,
         byTwoLevels = false, byLaterIllness = false;
    for (size_t i = 0; i < customer.size(); ++i) {
        const Json& row = customer[i];
        const std::string where = Where("Customer", i, row);
        const int64_t hair = Int(row, "UnlockHair", where);
        const int64_t prestige = Int(row, "UnlockPrestige", where);
        const std::string unlockAdorn = Text(row, "UnlockAdorn", where);
        // A type counts as open from the start only if the three requirements read here are marked
        // as none.
        fromStart = fromStart || (hair == -1 && prestige == -1 && unlockAdorn == "-1");
        byPrestige = byPrestige || prestige > 0;
        byFacility = byFacility || unlockAdorn != "-1";
        // Splitting "-1" gives a single piece, so a type without a facility requirement does not
        // count here.
        byTwoLevels = byTwoLevels || Split(unlockAdorn, '|').size() >= 2;
        // The -1 has to be excluded by hand, because KnownFromStart(-1) is false and would look
        // like a later illness.
        byLaterIllness = byLaterIllness || (hair != -1 && !KnownFromStart(hair));
        if (Int(row, "Group", where) == 101)
            type101 = KnownFromStart(hair);
        // A new save unlocks such a type at once without looking at its other requirements.
        if (hair != -1 && KnownFromStart(hair)) {
            // A second requirement on such a type would be set in the table but have no effect, so
            // both others must say none.
            EXPECT_EQ(prestige, -1) << where;
            EXPECT_EQ(unlockAdorn, "-1") << where;
        }
    }
    EXPECT_TRUE(fromStart) << "a type with no requirement at all must exist";
    EXPECT_TRUE(type101) << "type 101 must be unlocked by the illness known from the start";
    EXPECT_TRUE(byPrestige);
    EXPECT_TRUE(byFacility);
    EXPECT_TRUE(byTwoLevels);
    EXPECT_TRUE(byLaterIllness);
}

TEST_F(DesignDataTest, PatientSkillsAreReadable) {
    // The allowed values for one SkillTpye, whose SkillVal is "a,b". Limits are inclusive, and b
    // has no upper limit.
    struct SkillRule {
        int64_t kind;
        int64_t minA, maxA, minB;
    };
    // 0: pays b coins with chance a; 1: treated a times, medicine b % faster; 2: b prestige, chance
    // a.
    const std::vector<SkillRule> rules = {{0, 0, 99, 2}, {1, 2, 10, 1}, {2, 0, 99, 1}};
    std::set<int64_t> kinds;
    for (size_t i = 0; i < customer.size(); ++i) {
        const Json& row = customer[i];
        const std::string where = Where("Customer", i, row);
        const int64_t kind = Int(row, "SkillTpye", where);
        const std::string desc = Text(row, "SkillDesc", where);
        // The lookup goes by the kind member and not by position in the list.
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const SkillRule& r) { return r.kind == kind; });
        // A kind without a rule means that the type has no skill. Its SkillVal is not looked at,
        // but its description must be "-1" so that none is shown.
        if (rule == rules.end()) {
            EXPECT_EQ(desc, "-1") << where << ": a type without a skill describes one";
            continue;
        }
        kinds.insert(kind);
        const auto parts = Split(Text(row, "SkillVal", where), ',');
        ASSERT_EQ(parts.size(), 2u) << where << ": SkillVal must be \"a,b\"";
        const auto a = ParseInt(parts[0]);
        const auto b = ParseInt(parts[1]);
        // a and b are dereferenced below, so a piece that does not parse has to stop the test.
        ASSERT_TRUE(a && b) << where << ": SkillVal must be two whole numbers";
        EXPECT_GE(*a, rule->minA) << where;
        EXPECT_LE(*a, rule->maxA) << where;
        EXPECT_GE(*b, rule->minB) << where;
        EXPECT_NE(desc, "-1") << where << ": a skill needs its description";
        // The skill has two values, numbered 0 and 1, so a {2} in the text would have nothing to
        // fill it.
        EXPECT_LE(LargestPlaceholder(desc), 1) << where << ": SkillDesc has only {0} and {1}";
    }
    EXPECT_EQ(kinds, (std::set<int64_t>{0, 1, 2})) << "every skill kind should appear";
}

// ---------------------------------------------------------------- staff

TEST_F(DesignDataTest, StaffLevelsPriceShiftsAndSkills) {
    bool anyTip = false;
    for (const auto& [group, rows] : employeeGroups) {
        const size_t top = rows.size() - 1;
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            const Json& row = rows[lv];
            const std::string where =
                "Employee group " + std::to_string(group) + " level " + std::to_string(lv);
            const int64_t cost = Int(row, "UpdateCost", where);
            // Row n holds the price of the step to level n + 1. Costs of 100, 150, 0 fit a group
            // with three levels.
            if (lv == top) {
                EXPECT_EQ(cost, 0) << where << ": nothing to buy at the top level";
            } else {
                EXPECT_GT(cost, 0) << where;
                // Level 0 has no earlier price, so the rise is checked from level 1 on. The top
                // level's 0 is outside this branch and does not count as a fall.
                if (lv > 0) {
                    EXPECT_GT(cost, Int(rows[lv - 1], "UpdateCost", where)) << where;
                }
                // Every upgrade after the hire starts a seniority wait.
                if (lv > 0) {
                    // The hire at level 0 may have no wait, and the top level is not checked
                    // because no upgrade follows it.
                    EXPECT_GT(Int(row, "UpdateTime", where), 0) << where;
                }
            }
            // A zero shift would flip work and rest at every check.
            EXPECT_GT(Int(row, "WorkTime", where), 0) << where;
            EXPECT_GT(Int(row, "RestTime", where), 0) << where;
            EXPECT_GT(Int(row, "PrestigeAddition", where), 0) << where;
            const int64_t tip = Int(row, "IsTipAddition", where);
            // -1 marks staff without a tip bonus. For the others SkillVal1 is the bonus, and it
            // must be at least 1.0.
            if (tip != -1) {
                anyTip = true;
                EXPECT_GE(Real(row, "SkillVal1", where), 1.0) << where << ": tip bonus";
            }
            // Group 400 is the guard, the one staff group whose three skill values are checked
            // here for their own meaning.
            if (group == 400) {
                EXPECT_GT(Real(row, "SkillVal1", where), 0.0) << where << ": guard damage";
                EXPECT_GE(Real(row, "SkillVal2", where), 0.0) << where << ": guard speed %";
                EXPECT_GT(Real(row, "SkillVal3", where), 0.0) << where << ": attack interval";
            }
            const std::string desc = Text(row, "SkillDesc", where);
            // Five values, numbered 0 to 4, are available to the text.
            EXPECT_LE(LargestPlaceholder(desc), 4) << where << ": SkillDesc uses {0}..{4}";
        }
    }
    EXPECT_TRUE(anyTip) << "some staff should add to the tip rate";
}

// ---------------------------------------------------------------- main tasks

TEST_F(DesignDataTest, MainTaskChainIsInOrderAndReachable) {
    // The size check also covers the fixed accesses to the first two tasks in this test.
    ASSERT_GE(mainTask.size(), 30u);
    // The first record carries the version for the whole table. The loader drops tasks above it,
    // so a PatchV over this value would make a shipped task disappear.
    const int64_t version = Int(mainTask[0], "MaxPatchVersion", "MainTask.json #0");
    int64_t lastAdvertise = 0;
    // The key joins type and goal, so "1|100,0" and "2|100,0" are two different goals, while the
    // same pair under one type fails.
    std::set<std::string> targets;
    for (size_t i = 0; i < mainTask.size(); ++i) {
        const Json& row = mainTask[i];
        const std::string where = Where("MainTask", i, row);
        // The ID must equal the position, so a new task goes at the end or the ones after it have
        // to be renumbered.
        EXPECT_EQ(Int(row, "ID", where), int64_t(i)) << where << ": ids run 0, 1, 2 ...";
        EXPECT_LE(Int(row, "PatchV", where), version) << where << ": PatchV above the version";
        EXPECT_GT(Int(row, "Reward", where), 0) << where;
        const int64_t rewardType = Int(row, "RewardType", where);
        EXPECT_TRUE(rewardType == 0 || rewardType == 1) << where;

        const std::string type = Text(row, "FinishedType", where);
        const std::string finished = Text(row, "Finished", where);
        // The save conversion finds tasks again by these two texts.
        EXPECT_TRUE(targets.insert(type + "|" + finished).second) << where << ": repeated goal";
        const auto parts = Split(finished, ',');
        if (type == "3") {  // ADVERTISE: every such task counts taps from the first one on
            ASSERT_EQ(parts.size(), 1u) << where;
            const auto n = ParseInt(parts[0]);
            ASSERT_TRUE(n) << where << ": Finished " << finished;
            // The counter runs on from one such task to the next. Goals of 10, 25, 40 each need
            // more taps, while 10, 25, 20 would leave the third already reached.
            EXPECT_GT(*n, lastAdvertise) << where << ": publicity goals must grow";
            lastAdvertise = *n;
            // A publicity goal is a single number, so the group and level checks below do not
            // apply to it.
            continue;
        }
        ASSERT_EQ(parts.size(), 2u) << where << ": Finished '" << finished << "'";
        const auto group = ParseInt(parts[0]);
        const auto level = ParseInt(parts[1]);
        ASSERT_TRUE(group && level) << where << ": Finished '" << finished << "'";
        if (type == "1") {  // ADORN: group and level position
            // Facility levels count from 0, so "100,0" is the first style of group 100. A missing
            // group or level gives null.
            EXPECT_NE(AdornRecord(*group, *level), nullptr) << where << ": " << finished;
        } else if (type == "2") {  // ILLNESS: group and learned level
            // Learned levels start at 1, so with three rows the valid goals are 1 and 2. For an
            // unknown group TopLevel gives -1 and the second check fails.
            EXPECT_GE(*level, 1) << where;
            EXPECT_LE(*level, TopLevel(illnessGroups, *group)) << where << ": " << finished;
        } else if (type == "4") {  // EMPLOYEE: group and level
            // The same bounds hold for staff: a goal of 0 would ask for no level at all, and one
            // above the top row could never be reached.
            EXPECT_GE(*level, 1) << where;
            EXPECT_LE(*level, TopLevel(employeeGroups, *group)) << where << ": " << finished;
        } else {
            ADD_FAILURE() << where << ": FinishedType " << type << " is never reported";
        }
    }
    // The order matters as well as the presence: these are the two purchases whose prices
    // TutorialPurchasesAreAffordableFromTheStart checks.
    EXPECT_EQ(Text(mainTask[0], "Finished", "MainTask #0"), "100,0") << "the tutorial's desk";
    EXPECT_EQ(Text(mainTask[1], "Finished", "MainTask #1"), "2000,0") << "the tutorial's machine";
}

// ---------------------------------------------------------------- daily tasks

TEST_F(DesignDataTest, DailyTasksCanBeDrawnEveryDay) {
    ASSERT_GE(dailyTasks.size(), 13u);
    // The first record is the goal for the daily set as a whole. Its Target of 5 matches the five
    // tasks a day needs below.
    const Json& all = dailyTasks[0];
    EXPECT_EQ(Int(all, "ID", "DailyTasks #0"), 0);
    EXPECT_EQ(Int(all, "TargetType", "DailyTasks #0"), 0);
    EXPECT_EQ(Int(all, "Target", "DailyTasks #0"), 5);

    // The set starts with the first record's ID 0, so a later task that reuses 0 is caught too.
    std::set<int64_t> ids = {0};
    std::set<int64_t> types;
    std::set<int64_t> customers;
    // Npc in a daily task refers to a patient type by its Group, so the groups are collected and
    // not the IDs.
    for (const Json& c : customer)
        customers.insert(Int(c, "Group", "Customer"));
    std::map<int64_t, int> firstDay;  // day -> tasks that may first be drawn that day
    // The loop starts at 1, because the first record follows its own rules and is never drawn.
    for (size_t i = 1; i < dailyTasks.size(); ++i) {
        const Json& row = dailyTasks[i];
        const std::string where = Where("DailyTasks", i, row);
        EXPECT_TRUE(ids.insert(Int(row, "ID", where)).second) << where << ": id repeats";
        const int64_t type = Int(row, "TargetType", where);
        // 0 is the first record's own kind, 2 is counted by nothing.
        EXPECT_TRUE(type >= 1 && type <= 8 && type != 2) << where << ": TargetType " << type;
        types.insert(type);
        const int64_t npc = Int(row, "Npc", where);
        // Only TargetType 8 is about one patient type, so only there must Npc name one; elsewhere
        // -1 says that none is meant.
        if (type == 8) {
            EXPECT_TRUE(customers.count(npc)) << where << ": Npc " << npc << " is no patient type";
        } else {
            EXPECT_EQ(npc, -1) << where;
        }
        const int64_t day = Int(row, "DayofNum", where);
        EXPECT_TRUE(day >= 1 && day <= 7) << where << ": DayofNum " << day;
        // The map creates a missing day with 0 before the increment.
        ++firstDay[day];
        EXPECT_GT(Int(row, "Target", where), 0) << where;
        EXPECT_GT(Int(row, "Reward", where), 0) << where;
        const int64_t rewardType = Int(row, "RewardType", where);
        EXPECT_TRUE(rewardType == 0 || rewardType == 1) << where;
    }
    // The exact set demands at least one task of each kind allowed above.
    EXPECT_EQ(types, (std::set<int64_t>{1, 3, 4, 5, 6, 7, 8}));
    // A day with fewer than five drawable tasks has no daily tasks at all.
    int drawable = 0;
    for (int64_t day = 1; day <= 7; ++day) {
        // The count is cumulative, because a task stays drawable from its first day on. Five tasks
        // for day 1 and two for day 3 give 5, 5, 7. Days without new tasks add 0.
        drawable += firstDay[day];
        EXPECT_GE(drawable, 5) << "login day " << day;
    }
}

// ---------------------------------------------------------------- achievements

TEST_F(DesignDataTest, AchievementGroupsHaveRisingTiers) {
    // These ten groups count events and must be present. Further groups are allowed, but the type
    // check below limits them to staff levels.
    for (int64_t group = 100; group <= 1000; group += 100)
        EXPECT_TRUE(achieveGroups.count(group)) << "achievement group " << group << " is missing";
    std::set<int64_t> ids;
    std::set<int64_t> staffGroupsCounted;
    for (const auto& [group, tiers] : achieveGroups) {
        const std::string g = "Achieve group " + std::to_string(group);
        EXPECT_GE(tiers.size(), 3u) << g;
        EXPECT_LE(tiers.size(), 6u) << g;
        // The definition keeps these from its last tier, so every tier must agree.
        const int64_t type = Int(tiers.back(), "TargetType", g);
        const int64_t npc = Int(tiers.back(), "Npc", g);
        const int64_t rewardType = Int(tiers.back(), "RewardType", g);
        EXPECT_TRUE(rewardType == 0 || rewardType == 1) << g;
        // The count starts anew for each group. After the tier loop it holds the target of the
        // highest tier, which the staff check below relies on.
        int64_t previous = 0;
        for (size_t t = 0; t < tiers.size(); ++t) {
            const std::string where = g + " tier " + std::to_string(t);
            // The set spans the whole table, so an ID may not come back in another group either.
            EXPECT_TRUE(ids.insert(Int(tiers[t], "ID", where)).second) << where << ": id repeats";
            EXPECT_EQ(Int(tiers[t], "TargetType", where), type) << where;
            EXPECT_EQ(Int(tiers[t], "Npc", where), npc) << where;
            EXPECT_EQ(Int(tiers[t], "RewardType", where), rewardType) << where;
            const int64_t target = Int(tiers[t], "Target", where);
            EXPECT_GT(target, previous) << where << ": tiers must rise";
            previous = target;
            EXPECT_GT(Int(tiers[t], "Reward", where), 0) << where;
        }
        // This is true for 100, 200 and so on up to 1000, the same ten groups the loop at the top
        // of the test asks for.
        const bool countedGroup = group >= 100 && group <= 1000 && group % 100 == 0;
        // TargetType 10 has to lie outside the ten event groups, and other types have to lie
        // inside them. A new group with another type therefore fails.
        if (type == 10) {
            EXPECT_FALSE(countedGroup) << g << ": groups 100-1000 count events, not staff levels";
            EXPECT_TRUE(employeeGroups.count(npc)) << g << ": Npc " << npc << " is no staff group";
            // Only the first definition of a staff group is ever updated.
            EXPECT_TRUE(staffGroupsCounted.insert(npc).second) << g << ": staff group repeats";
            // The last tier has the highest target, so checking it covers the lower ones. A staff
            // group with six levels has top level 5, and a target of 6 could not be reached.
            EXPECT_LE(previous, TopLevel(employeeGroups, npc)) << g << ": unreachable tier";
        } else {
            EXPECT_TRUE(countedGroup) << g << ": unknown achievement group";
        }
    }
    // Without at least one such group the staff branch above would pass without checking anything.
    EXPECT_FALSE(staffGroupsCounted.empty()) << "a staff-level achievement (TargetType 10)";
}

// ---------------------------------------------------------------- tuning asset

TEST_F(DesignDataTest, TuningAssetHoldsTheDefaultsAndVisitors) {
    // A text that did not parse arrives here as a discarded value, which is not an object, so the
    // reads below are not tried.
    ASSERT_TRUE(settings.is_object()) << "GameSettings.json does not parse";
    const std::vector<std::pair<const char*, int64_t>> defaults = {
        {"InitialSilver", 200},     {"InitialPrestige", 0},   {"InitialGold", 0},  {"OpenBuzu", 50},
        {"SpawnGuestInterval", 15}, {"AdvertiseCDTime", 180}, {"AdsZILiCDTime", 8}};
    // These values are fixed exactly, so a deliberate change to the tuning asset has to be made in
    // this list too.
    for (const auto& [member, value] : defaults)
        EXPECT_EQ(Int(settings, member, "GameSettings.json"), value) << member;
    ASSERT_TRUE(settings.contains("isShowGuide"));
    EXPECT_EQ(settings.at("isShowGuide"), true);
    for (const char* visitor :
         {"Special_yiyaodaibiao", "Special_tuhao", "Special_xiaotou", "Special_yinao"}) {
        const std::string where = std::string("GameSettings.json ") + visitor;
        ASSERT_TRUE(settings.contains(visitor)) << where << " is missing";
        const Json& v = settings.at(visitor);
        // at() throws on a missing key in a const object, so presence is asserted before CDTime is
        // read.
        ASSERT_TRUE(v.contains("CDTime")) << where;
        const double x = Real(v.at("CDTime"), "x", where + ".CDTime");
        const double y = Real(v.at("CDTime"), "y", where + ".CDTime");
        EXPECT_GE(x, 1.0) << where << ": a zero wait would send visitors back to back";
        // Equal ends are allowed and give a fixed wait: {3, 3} means three periods each time.
        EXPECT_LE(x, y) << where;
        const int64_t odds = Int(v, "OddsShow", where);
        // 0 or less never ends the delay computation.
        EXPECT_GE(odds, 1) << where;
        // The odds are a percentage, so at 100 every waiting period ends with a visit.
        EXPECT_LE(odds, 100) << where;
        EXPECT_GE(Int(v, "UnlockPrestige", where), 0) << where;
    }
}

// ---------------------------------------------------------------- language table

TEST_F(DesignDataTest, LanguageTableHasTenFieldsAndUniqueKeys) {
    std::string text = design::ReadAsset("Datas/LanguageData.txt");
    // The loader trims the whole text and splits at line feeds.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    const auto lines = Split(text, '\n');
    ASSERT_GE(lines.size(), 2u) << "LanguageData.txt needs the header and some keys";
    EXPECT_EQ(Split(lines[0], '\t').front(), "key") << "the first line is the header";
    std::set<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string where = "LanguageData.txt line " + std::to_string(i + 1);
        // The text is split at line feeds only, so a carriage return would stay on as part of the
        // last field.
        EXPECT_EQ(lines[i].find('\r'), std::string::npos) << where << ": carriage return";
        const auto fields = Split(lines[i], '\t');
        // More than ten fields are accepted. With fewer, the reads up to index 9 below would run
        // past the end, so the test stops.
        ASSERT_GE(fields.size(), 10u) << where << ": fewer than ten TAB-separated fields";
        EXPECT_TRUE(keys.insert(fields[0]).second) << where << ": key " << fields[0] << " repeats";
        // Field 0 is the key and field 1 the Chinese text. The other languages, from field 2 on,
        // only have to be filled in.
        EXPECT_TRUE(HasChinese(fields[1])) << where << ": the Chinese column is in use";
        for (size_t f = 2; f < 10; ++f)
            EXPECT_FALSE(fields[f].empty()) << where << ": field " << f << " is empty";
    }
    // Keys the scenes are built with.
    for (const char* key : {"key_hud_jingying", "key_jingying_sheshi", "key_jingying_bingzheng",
                            "key_jingying_yuangong", "key_sheshi_buy", "key_task_get"})
        EXPECT_TRUE(keys.count(key)) << key;
}

// ---------------------------------------------------------------- the game's loader

// The game reads the same tables: every record, grouped the same way, and the same tuning values.
TEST_F(DesignDataTest, TheGameLoaderReadsEveryTableAndTheTuningAsset) {
    // The root must be set and an earlier instance dropped before Create, so that the tables come
    // from the shipped assets and not from a document set left by another test.
    engine::Resources::SetRoot(ACORN_ASSETS_DIR);
    DataManager::ResetForTests();
    const DataManager& data = DataManager::Create();
    // The generic lambda adds up the list sizes of a grouped table, whatever its record type.
    const auto countIn = [](const auto& groups) {
        size_t n = 0;
        for (const auto& [key, list] : groups)
            n += list.size();
        return n;
    };
    // Equal totals show that no record was lost, and the group count on the next line shows that
    // they were split into as many groups.
    EXPECT_EQ(countIn(data.Adorns()), adorn.size());
    EXPECT_EQ(data.Adorns().Size(), adornGroups.size());
    EXPECT_EQ(countIn(data.Illnesses()), illness.size());
    EXPECT_EQ(data.Illnesses().Size(), illnessGroups.size());
    EXPECT_EQ(countIn(data.Employees()), employee.size());
    EXPECT_EQ(countIn(data.Achieves()), achieve.size());
    EXPECT_EQ(data.AchieveLists().size(), achieve.size());
    EXPECT_EQ(data.Customers().size(), customer.size());
    // The loader drops tasks above the version, so the counts agree only while no PatchV exceeds
    // it.
    EXPECT_EQ(data.MainTasks().size(), mainTask.size()) << "no shipped task is above the version";
    EXPECT_EQ(data.LastVersion(), Int(mainTask[0], "MaxPatchVersion", "MainTask.json #0"));
    EXPECT_EQ(data.AllDailyTasks().size(), dailyTasks.size());
    for (const auto& [group, rows] : adornGroups) {
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            // Records are compared by group and position, so rows kept in another order would fail
            // on their ID. The casts lose nothing as long as EveryNumberFitsIn32Bits holds.
            const Adorn* record = data.GetAdorn(int(group), int(lv));
            ASSERT_NE(record, nullptr) << "Adorn group " << group << " level " << lv;
            EXPECT_EQ(record->ID, Int(rows[lv], "ID", "Adorn"));
            EXPECT_EQ(record->NormalUnlockCost, Int(rows[lv], "NormalUnlockCost", "Adorn"));
            EXPECT_EQ(record->Icon, Text(rows[lv], "Icon", "Adorn"));
        }
    }
    for (const auto& [group, rows] : employeeGroups) {
        for (size_t lv = 0; lv < rows.size(); ++lv) {
            const Employee* record = data.GetEmployee(int(group), int(lv));
            ASSERT_NE(record, nullptr) << "Employee group " << group << " level " << lv;
            // The JSON value is a double and the record holds a float, so the expected value is
            // narrowed first and compared with float tolerance.
            EXPECT_FLOAT_EQ(record->SkillVal1, float(Real(rows[lv], "SkillVal1", "Employee")));
        }
    }

    // Load is called directly, so these checks cover the tuning asset itself, apart from the
    // tables in DataManager.
    const ::GameSettings loaded = ::GameSettings::Load();
    EXPECT_EQ(loaded.InitialSilver, Int(settings, "InitialSilver", "GameSettings"));
    EXPECT_EQ(loaded.isShowGuide, settings.at("isShowGuide").get<bool>());
    EXPECT_EQ(loaded.mat_grey, Text(settings, "mat_grey", "GameSettings"));
    const Json& thief = settings.at("Special_xiaotou");
    // This is a reference to data reached through `loaded`, which has to outlive the comparisons
    // below.
    const SpecialGuestData& xiaotou = loaded.GetSpecialGuestData(SpecialGuestName::Sp_xiaotou);
    EXPECT_FLOAT_EQ(xiaotou.CDTime.x, float(Real(thief.at("CDTime"), "x", "CDTime")));
    EXPECT_FLOAT_EQ(xiaotou.CDTime.y, float(Real(thief.at("CDTime"), "y", "CDTime")));
    EXPECT_EQ(xiaotou.OddsShow, Int(thief, "OddsShow", "Special_xiaotou"));
    // Dropping the instance keeps the shipped tables from being seen by tests that run later in
    // the same process, such as those that expect no instance at the start.
    DataManager::ResetForTests();
}

}  // namespace
