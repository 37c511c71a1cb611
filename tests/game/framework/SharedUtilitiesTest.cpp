/*
 * Exercises small helpers used across the game: enumeration names, component and resource lookup,
 * random picks, shuffling, random points, greying and text splitting. The tests are independent of
 * one another and share only the fixture, which gives each one a fresh floor world to create
 * objects in. The random helpers are judged by ranges and counts rather than by exact results,
 * except that the shuffle test relies on the seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/BoxCollider2D.h"
#include "game/audio/SoundName.h"
#include "game/floor/FloorWorld.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/RandomPoint.h"
#include "game/framework/SceneName.h"
#include "game/framework/TextResource.h"
#include "game/framework/Utils.h"
#include "game/framework/ViewTools.h"
#include "game/save/Bean.h"

namespace {

class SharedUtilitiesTest : public ::testing::Test {
  protected:
    floortest::FloorWorld world;
};

TEST_F(SharedUtilitiesTest, EnumerationNamesAreTheValuesNames) {
    EXPECT_EQ(Utils::GetNameFromEnum(Bean::PlayerSilver), "PlayerSilver");
    EXPECT_EQ(Utils::GetNameFromEnum(SceneName::Setting), "Setting");
    EXPECT_EQ(Utils::GetNameFromEnum(SoundName::ui_publicity), "ui_publicity");
    EXPECT_EQ(Utils::GetNameFromEnum(FlyResType::none), "none");
    // A value with no name comes back as its number in text.
    EXPECT_EQ(Utils::GetNameFromEnum(static_cast<Bean>(99)), "99");
}

TEST_F(SharedUtilitiesTest, FindTakesTheComponentAtAPath) {
    auto* root = engine::GameObject::Create("root");
    auto* ownText = root->AddComponent<engine::Text>();
    auto* child = engine::GameObject::Create("a", root);
    auto* deep = engine::GameObject::Create("b", child)->AddComponent<engine::Text>();
    // Without a path the search looks at the given object itself; with one it follows child names
    // separated by slashes, here root, then a, then b.
    EXPECT_EQ(Utils::Find<engine::Text>(&root->transform()), ownText);
    EXPECT_EQ(Utils::Find<engine::Text>(&root->transform(), "a/b"), deep);
    // Child a exists but only b below it has a Text, so the lookup must not go deeper than the
    // path says.
    EXPECT_EQ(Utils::Find<engine::Text>(&root->transform(), "a"), nullptr) << "no such component";
    EXPECT_EQ(Utils::Find<engine::Text>(&root->transform(), "c"), nullptr) << "no such child";
    EXPECT_EQ(Utils::Find<engine::Text>(nullptr, "a"), nullptr);
}

TEST_F(SharedUtilitiesTest, ResourcesByPathOrNothing) {
    EXPECT_NE(Utils::GetRes<engine::Prefab>("Prefabs/UI/TipsInfor"), nullptr);
    EXPECT_EQ(Utils::GetRes<engine::Prefab>("Prefabs/UI/Nothing"), nullptr);
    EXPECT_EQ(Utils::GetRes<std::string>("Datas/Nothing"), nullptr);
}

// An empty vector, a null pointer and an empty array must all give the element type's default
// value, 0 or an empty string, instead of reading an element.
TEST_F(SharedUtilitiesTest, RandomPicksGiveTheDefaultForNothing) {
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<std::string>{}), "");
    EXPECT_EQ(CollectionExtensions::Random(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(CollectionExtensions::Random(std::array<int, 0>{}), 0);
    const std::vector<int> three{4, 5, 6};
    std::vector<int> seen(3, 0);
    // Subtracting 4 turns the elements 4, 5 and 6 into the indexes 0, 1 and 2.
    for (int i = 0; i < 300; ++i)
        ++seen[static_cast<size_t>(CollectionExtensions::Random(three) - 4)];
    // 300 draws over three elements average 100 each, so a floor of 50 leaves ample room for
    // chance.
    for (int count : seen)
        EXPECT_GT(count, 50) << "every element is picked";
}

TEST_F(SharedUtilitiesTest, ShuffleKeepsEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    CollectionExtensions::Shuffle(list);
    EXPECT_NE(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "seed 7 moves something";
    // Sorting both ways round the order: equal lists then mean that nothing was lost or doubled.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> none;
    CollectionExtensions::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SharedUtilitiesTest, RandomBoxPointsStayInsideTheBox) {
    auto* object = engine::GameObject::Create("area");
    object->transform().SetPosition({3, -2, 0});
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    // Centred on (3, -2) with size 4 by 2, the box spans x from 1 to 5 and y from -3 to -1, the
    // limits checked below.
    box->size = {4, 2};
    // The start values lie outside the box on the wrong side, so the first point replaces both.
    engine::Vec2 lo{100, 100};
    engine::Vec2 hi{-100, -100};
    for (int i = 0; i < 500; ++i) {
        const engine::Vec2 p = MyTools::GetRandomBoxLocation(*box);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    EXPECT_GE(lo.x, 1);
    EXPECT_LE(hi.x, 5);
    EXPECT_GE(lo.y, -3);
    EXPECT_LE(hi.y, -1);
    // The points must also come within 0.1 of the left and top edges; a helper that kept returning
    // the centre would pass the checks above but fail here.
    EXPECT_LT(lo.x, 1.1f);
    EXPECT_GT(hi.y, -1.1f);
}

TEST_F(SharedUtilitiesTest, GreyingTakesOnlyActiveImagesAndTexts) {
    auto* root = engine::GameObject::Create("button");
    auto* image = root->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    auto* hidden = engine::GameObject::Create("hidden", root);
    auto* hiddenImage = hidden->AddComponent<engine::Image>();
    // Hidden before the greying, so its image must keep its own state.
    hidden->SetActive(false);
    MyTools::SetUITargetToGray(*root, true);
    EXPECT_TRUE(image->grey);
    EXPECT_TRUE(label->grey);
    EXPECT_FALSE(hiddenImage->grey);
    MyTools::SetUITargetToGray(*root, false);
    EXPECT_FALSE(image->grey);
    EXPECT_FALSE(label->grey);
}

TEST_F(SharedUtilitiesTest, TextResourcesAreTrimmedAndSplitAtLineFeeds) {
    const std::string table = MyTools::loadTxt("LanguageData");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // table begins with the key column.
    EXPECT_EQ(table.rfind("key\t", 0), 0u);
    EXPECT_NE(table.back(), '\n');
    EXPECT_THROW(MyTools::loadTxt("Nothing"), std::runtime_error);
    // Blanks and line feeds at the two ends of the text are dropped, but the empty line in the
    // middle stays as an element. An empty text gives one empty string, not an empty list.
    EXPECT_EQ(MyTools::splitTxt("  a\nb\n\nc \n"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(MyTools::splitTxt(""), (std::vector<std::string>{""}));
}

}  // namespace
