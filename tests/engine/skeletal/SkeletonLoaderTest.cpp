/*
 * Checks that good JSON becomes data with names resolved to indexes, and that bad JSON or a
 * missing file ends in a SkeletonError that says where the trouble is. All but one of the bad
 * texts are the shared fixture with one piece swapped, so each differs from a loadable skeleton in
 * one place. Messages start with the file name given to the loader.
 */
#include "engine/skeletal/SkeletonLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "FixtureSkeleton.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {
namespace {

// Changes the first match only. A piece that is not found fails the test, so an edit to the
// fixture cannot quietly turn a bad case into a good one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(SkeletonLoaderTest, ReadsTheFixture) {
    const auto data = LoadFixtureSkeleton();
    EXPECT_EQ(data->bones.size(), 3u);
    // The parent's name, "body", has become its index in bones.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].rest.x, 20);
    EXPECT_EQ(data->slots[1].attachment, "arm");
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    EXPECT_FLOAT_EQ(data->RequireAnimation("jump").duration, 2);
}

TEST(SkeletonLoaderTest, BadDataNamesTheFileAndTheMember) {
    const std::string good = kFixtureSkeletonJson;
    struct Case {
        std::string text;
        std::string message;
    };
    // 1e309 is too large for a double, so it is refused while the JSON is read. In the "leg"
    // animation case the closing brace in the search text matters: it matches wave, while step's
    // first key goes on with a curve.
    const Case cases[] = {
        {"{\"bones\": [", "fig.json: not valid JSON"},
        {Replace(good, "\"y\": 50", "\"y\": 1e309"), "fig.json: not valid JSON"},
        {Replace(good, "\"parent\": \"body\", \"x\": 20", "\"parent\": \"hand\", \"x\": 20"),
         "fig.json: bones[2].parent: no bone \"hand\" before this one"},
        {Replace(good, "\"y\": 50", "\"y\": \"fifty\""), "fig.json: bones[1].y: expected a number"},
        {Replace(good, "\"bone\": \"arm\"", "\"bone\": \"leg\""),
         "fig.json: slots[1].bone: no bone \"leg\""},
        {Replace(good, "#FF000080", "red"), "fig.json: slots[1].color: \"red\" is not"},
        {Replace(good, "\"arm\": {\"rotate\": [\n      {\"time\": 0, \"angle\": 0}",
                 "\"leg\": {\"rotate\": [\n      {\"time\": 0, \"angle\": 0}"),
         "fig.json: animations.wave.bones: no bone \"leg\""},
        {Replace(good, "\"curve\": \"stepped\"", "\"curve\": \"bouncy\""),
         "fig.json: animations.step.bones.arm.rotate[0].curve: \"bouncy\" is not"},
        {Replace(good, "\"name\": \"closed\"", "\"name\": \"shut\""),
         "fig.json: animations.blink.slots.eye: no skin has attachment \"shut\""},
        {Replace(good, "\"width\": 20, \"height\": 8", "\"width\": 20"),
         "fig.json: skins.default.arm.arm: width and height must be above 0"},
        {Replace(good, "\"fancy\": {\n      \"body\"", "\"fancy\": {\n      \"tail\""),
         "fig.json: skins.fancy: no slot \"tail\""},
    };
    for (const Case& c : cases) {
        try {
            SkeletonLoader::Parse(c.text, "fig.json");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const SkeletonError& e) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test; the end of a message is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << e.what() << "\n expected: " << c.message;
        }
    }
}

TEST(SkeletonLoaderTest, MissingFileNamesThePath) {
    EXPECT_THROW(
        {
            try {
                SkeletonLoader::LoadFile("/nonexistent/fig.json");
            } catch (const SkeletonError& e) {
                EXPECT_STREQ(e.what(), "/nonexistent/fig.json: cannot open the skeleton file");
                // Thrown on so that EXPECT_THROW sees it; without this the outer check would fail.
                throw;
            }
        },
        SkeletonError);
}

}  // namespace
}  // namespace engine
