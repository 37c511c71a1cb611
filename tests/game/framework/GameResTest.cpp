/*
 * Checks how GameRes turns names, positions and medicine numbers into picture paths. Lookups by
 * name answer an unmatched name with an empty string, whereas an invalid kind or position throws
 * std::out_of_range. Each case makes a FloorWorld before it touches the singleton, whose object
 * lives in the engine's scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "game/floor/FloorWorld.h"
#include "game/framework/GameRes.h"

using floortest::FloorWorld;

namespace {

using Kind = GameRes::ResType;

struct NameCase {
    const char* name;
    Kind kind;
    const char* expected;  // "" none
};

class GameResByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(GameResByName, LooksPicturesUpByKindAndName) {
    FloorWorld world;
    const NameCase& c = GetParam();
    EXPECT_EQ(GameRes::Instance().GetSpriteByName(c.name, c.kind), c.expected) << c.name;
}

// Illnesses are asked for by bare number and the bz_ prefix is added, so "bz_3" finds nothing. The
// other kinds found here need the whole file name: "guest_mao" works, "mao" doesn't. Products and
// Mail give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameResByName,
    ::testing::Values(
        NameCase{"3", Kind::Illness, "Textures/Catalogue/Illness/bz_3"},
        NameCase{"bz_3", Kind::Illness, ""}, NameCase{"12", Kind::Illness, ""},
        NameCase{"guest_mao", Kind::Guests, "Textures/Catalogue/Guests/guest_mao"},
        NameCase{"mao", Kind::Guests, ""},
        NameCase{"head_2", Kind::EmployeeHeads, "Textures/Catalogue/EmployeeHeads/head_2"},
        NameCase{"kind_4", Kind::EmployeeKind, "Textures/Catalogue/EmployeeKind/kind_4"},
        NameCase{"3", Kind::Products, ""}, NameCase{"3", Kind::Mail, ""}));

TEST(GameRes, IsOneObjectKeptAcrossScenes) {
    FloorWorld world;
    GameRes& res = GameRes::Instance();
    EXPECT_EQ(res.gameObject().name(), "GameRes");
    // Compares addresses, so a second object with equal contents would fail.
    EXPECT_EQ(&GameRes::Instance(), &res);
    EXPECT_NE(engine::GameObject::Find("GameRes"), nullptr);
}

TEST(GameRes, PositionsFollowTheGroupIds) {
    FloorWorld world;
    const GameRes& res = GameRes::Instance();
    // Illness group g is at g / 100 - 1; medicine n is Aspect n.
    EXPECT_EQ(res.GetSpriteByIndex(1000 / 100 - 1, Kind::Illness),
              "Textures/Catalogue/Illness/bz_9");
    EXPECT_EQ(res.GetSpriteYao(4), "Textures/Catalogue/Yao/yao_4");
    EXPECT_EQ(res.GetSpriteByIndex(0, Kind::Mail), "");
    // Each listed path must exist as an asset, so a renamed or deleted picture is caught here and
    // not when it is first shown.
    for (const auto* list : {&res.spx_illness, &res.spx_yao, &res.spx_employeeHeads,
                             &res.spx_employeeKind, &res.spx_guests, &res.spx_currencyIcon}) {
        for (const std::string& path : *list)
            EXPECT_TRUE(engine::Resources::Exists(path)) << path;
    }
}

TEST(GameRes, BadKindsAndPositionsAreErrors) {
    FloorWorld world;
    const GameRes& res = GameRes::Instance();
    try {
        // The cast makes a kind outside the valid ones. FAIL is reached only if nothing was
        // thrown, and the message has to name the bad argument, _type.
        res.GetSpriteByName("1", static_cast<Kind>(6));
        FAIL() << "no error for kind 6";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("_type"), std::string::npos) << e.what();
    }
    // The first position past the end, and below it a negative one: both bounds are checked.
    EXPECT_THROW(res.GetSpriteByIndex(10, Kind::Illness), std::out_of_range);
    EXPECT_THROW(res.GetSpriteYao(-1), std::out_of_range);
}

}  // namespace
