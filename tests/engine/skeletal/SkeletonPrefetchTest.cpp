// Skeletons parsed ahead on worker threads are the ones parsing on demand gives: the same data
// under the same name, the same failure, whether a worker or the asker parsed them.
#include "engine/skeletal/SkeletonPrefetch.h"

#include <gtest/gtest.h>

#include <string>

#include "../core/CoreTestSupport.h"
#include "FixtureSkeleton.h"
#include "engine/assets/Resources.h"
#include "engine/skeletal/SkeletonCache.h"
#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace engine {
namespace {

// The message of what `load` throws, or "" when it loads.
template <class Load>
std::string Failure(Load load) {
    try {
        load();
    } catch (const SkeletonError& e) {
        return e.what();
    }
    return "";
}

class SkeletonPrefetchTest : public ::testing::Test {
  protected:
    SkeletonPrefetchTest() {
        SkeletonCache::Clear();
        assets_.Write("Skeletons/fig.json", kFixtureSkeletonJson);
        assets_.Write("Skeletons/Deep/fig2.json", kFixtureSkeletonJson);
        assets_.Write("Skeletons/bad.json", R"({"bones": [{"name": "root"}, {"name": "arm"}]})");
    }
    ~SkeletonPrefetchTest() override { SkeletonCache::Clear(); }

    coretest::TempAssets assets_;
};

TEST_F(SkeletonPrefetchTest, WorkersOrTheAskerParseWhatOnDemandWouldGive) {
    const auto onDemand = SkeletonLoader::Parse(kFixtureSkeletonJson, "Skeletons/Deep/fig2");
    const std::string badOnDemand = Failure(
        [] { SkeletonLoader::Parse(*Resources::LoadText("Skeletons/bad"), "Skeletons/bad"); });
    ASSERT_NE(badOnDemand, "");
    // No worker: the asker parses each; three: it waits for the one parsing it.
    for (const unsigned threads : {0u, 3u}) {
        SCOPED_TRACE(threads);
        SkeletonPrefetch prefetch;
        prefetch.Start(
            {{"Skeletons/Deep/fig2", (Resources::root() / "Skeletons/Deep/fig2.json").string()},
             {"Skeletons/bad", (Resources::root() / "Skeletons/bad.json").string()},
             {"Skeletons/gone", (Resources::root() / "Skeletons/gone.json").string()}},
            threads);
        const auto fig = prefetch.Take("Skeletons/Deep/fig2");
        ASSERT_NE(fig, nullptr);
        EXPECT_EQ(fig->source, "Skeletons/Deep/fig2");
        EXPECT_EQ(fig->bones.size(), onDemand->bones.size());
        EXPECT_EQ(fig->animations.size(), onDemand->animations.size());
        EXPECT_EQ(Failure([&] { prefetch.Take("Skeletons/bad"); }), badOnDemand);
        EXPECT_EQ(Failure([&] { prefetch.Take("Skeletons/gone"); }),
                  "Skeletons/gone: no such skeleton file");
        EXPECT_EQ(prefetch.Take("Skeletons/Deep/fig2"), nullptr) << "taken once";
        EXPECT_EQ(prefetch.Take("Skeletons/other"), nullptr);
    }
}

TEST_F(SkeletonPrefetchTest, TheCacheTakesPrefetchedFilesUnderTheirResourcePaths) {
    const std::string badOnDemand = Failure([] { SkeletonCache::Get("Skeletons/bad"); });
    SkeletonCache::Clear();
    SkeletonCache::Prefetch("Skeletons");
    const auto fig = SkeletonCache::Get("Skeletons/Deep/fig2");
    EXPECT_EQ(fig->source, "Skeletons/Deep/fig2");
    EXPECT_EQ(SkeletonCache::Get("Skeletons/Deep/fig2"), fig) << "kept once taken";
    EXPECT_EQ(Failure([] { SkeletonCache::Get("Skeletons/bad"); }), badOnDemand);
    EXPECT_NE(SkeletonCache::Get("Skeletons/fig"), nullptr);
    // Stopped half-way, nothing is lost: the rest is parsed on demand.
    SkeletonCache::Prefetch("Skeletons");
    SkeletonCache::Clear();
    EXPECT_EQ(SkeletonCache::Get("Skeletons/fig")->source, "Skeletons/fig");
}

}  // namespace
}  // namespace engine
