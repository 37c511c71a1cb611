/*
 * Builds a path-finder from a JSON template instead of from C++ settings. Each test wraps a few
 * fields in a small floor template, instantiates it and looks either at the grid that results or
 * at the error. A bad value must surface as a scene load error naming both the field and the
 * template, so that whoever edits the data can find it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathFinder.h"
#include "engine/path/Seeker.h"

namespace engine {
namespace {

// The text is spliced between a comma and a closing brace, so it must hold at least one field and
// have no trailing comma, or the parse throws before the test begins.
std::shared_ptr<const nlohmann::ordered_json> Floor(const std::string& finderFields) {
    return std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(
        R"({"name": "AStar", "components": [{"type": "PathFinder", )" + finderFields +
        R"(}], "children": [{"name": "walker", "components": [{"type": "Seeker"}]}]})"));
}

TEST(PathFinderFieldsTest, GridComesFromTheTemplate) {
    Engine engine;
    const Prefab prefab("Prefabs/Floor", Floor(R"("center": [1, 2], "width": 8, "height": 4,
        "nodeSize": 0.25, "collisionDiameter": 0.5, "scanOnStart": false)"));
    GameObject* floor = Instantiate(prefab);
    auto* finder = floor->GetComponent<PathFinder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(PathFinder::Instance(), finder);
    // 8 / 0.25 = 32 and 4 / 0.25 = 16 nodes. The origin is the centre less half the size: 1 - 4 =
    // -3 and 2 - 2 = 0.
    EXPECT_EQ(finder->Graph().Width(), 32);
    EXPECT_EQ(finder->Graph().Height(), 16);
    EXPECT_EQ(finder->Graph().Origin(), (Vec2{-3, 0}));
    EXPECT_FLOAT_EQ(finder->Graph().Settings().collisionDiameter, 0.5f);
    EXPECT_FALSE(finder->scanOnStart);
    EXPECT_NE(floor->FindChild("walker")->GetComponent<Seeker>(), nullptr);
}

TEST(PathFinderFieldsTest, BadGridValueNamesTheField) {
    struct Bad {
        const char* fields;
        const char* mentions;
    };
    // The last case has the wrong JSON type rather than a number out of range, and must be
    // reported in the same way.
    const Bad cases[] = {
        {R"("width": 8, "height": 4, "nodeSize": 0)", "nodeSize"},
        {R"("width": -1, "height": 4, "nodeSize": 1)", "width"},
        {R"("width": 8, "height": 4, "collisionDiameter": -0.1)", "collisionDiameter"},
        {R"("width": 8, "height": "tall")", "height"},
    };
    for (const Bad& c : cases) {
        Engine engine;
        const Prefab prefab("Prefabs/Floor", Floor(c.fields));
        try {
            Instantiate(prefab);
            ADD_FAILURE() << "expected an error for " << c.fields;
        } catch (const SceneLoadError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
            EXPECT_NE(text.find("Prefabs/Floor"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace engine
