// Every loader of JSON refuses nesting deep enough to overflow the stack, naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../prefs/TempDir.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/json/DepthLimitedParse.h"
#include "engine/json/JsonDepth.h"
#include "engine/json/JsonMap.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace engine {
namespace {

TEST(JsonDepthTest, OnlyNestingOutsideTextsCounts) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_FALSE(JsonTooDeepAt(deepest));
    // The limit is 64, so the 65th bracket is the first one too many, and its offset counted from
    // zero is 64.
    EXPECT_EQ(JsonTooDeepAt("[" + deepest + "]"), std::optional<size_t>(kMaxJsonDepth));
    // 500 brackets would be far past the limit if those inside a text counted; the text also holds
    // an escaped quote.
    EXPECT_FALSE(JsonTooDeepAt("[\"" + std::string(500, '[') + "\\\"\"]")) << "inside a text";
    EXPECT_FALSE(JsonTooDeepAt(R"({"a":[{"b":{}}]})"));
}

TEST(JsonDepthTest, LimitedParseReadsWhatTheLibraryReadsAndStopsAtTheLimit) {
    using Json = nlohmann::ordered_json;
    // Exactly at the limit, so it must still parse. One more bracket around it is refused below.
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    for (const std::string& text :
         {deepest, std::string(R"({"b":1,"a":[true,null,-2.5e3,"x\"]"],"c":{}})"),
          std::string("[\"" + std::string(500, '{') + "\"]"), std::string(" 7 ")}) {
        SCOPED_TRACE(text.substr(0, 40));
        // An ordered_json keeps members in the order read, so comparing dumps also catches a
        // changed order, as with "b" before "a".
        EXPECT_EQ(ParseDepthLimited<Json>(text).dump(), Json::parse(text).dump());
    }
    struct TooDeep {
        std::string text;
        const char* problem;
    };
    // In the second text the object is level 1 and its prefix takes 6 bytes, so the brackets from
    // byte 6 on are levels 2, 3 and so on. Level 65 is the 64th bracket, at byte 6 + 63 = 69.
    const TooDeep refused[] = {
        {"[" + deepest + "]", "nested deeper than 64 levels (at byte 64)"},
        // Stops at the level past the limit, before the damage further on.
        {"{\"k\": " + std::string(100, '[') + "oops", "nested deeper than 64 levels (at byte 69)"},
    };
    for (const TooDeep& c : refused) {
        try {
            ParseDepthLimited<Json>(c.text);
            ADD_FAILURE() << "parsed " << c.text.substr(0, 40);
        } catch (const JsonTooDeep& e) {
            EXPECT_STREQ(e.what(), c.problem);
        }
    }
    // Damage within the depth limit must surface as the library's own error type, not as
    // JsonTooDeep.
    EXPECT_THROW(ParseDepthLimited<Json>("[1,]"), Json::parse_error);
    EXPECT_THROW(ParseDepthLimited<Json>("[1] [2]"), Json::parse_error) << "one value only";
}

TEST(JsonDepthTest, EveryLoaderRefusesDeepNestingNamingTheFile) {
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Prefabs");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the loader opens it.
    std::ofstream(assets.Path() / "Prefabs" / "Deep.json")
        << R"({"name":"x","children":)" << deep << "}";
    // ParseFile below is given a path relative to this root.
    Resources::SetRoot(assets.Path());
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* file;
    };
    const Case cases[] = {
        {"table or save", [&] { JsonMap::Parse(deep, "Datas/Illness"); }, "Datas/Illness"},
        {"scene or prefab", [] { SceneLoader::ParseFile("Prefabs/Deep.json"); },
         "Prefabs/Deep.json"},
        {"skeleton", [&] { SkeletonLoader::Parse(deep, "Skeletons/deep.json"); },
         "Skeletons/deep.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.load();
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message.substr(0, 200);
            EXPECT_NE(message.find("nested deeper than 64 levels"), std::string::npos)
                << message.substr(0, 200);
            // The document is 120000 characters long, so this bound proves that the message does
            // not quote it.
            EXPECT_LT(message.size(), 200u);
        }
    }
}

}  // namespace
}  // namespace engine
