/*
 * Tests the component that asks for paths on behalf of a walking object. The fixture sets up a
 * finder with a hand-made wall and one walker; requests go from the seeker to the finder's queue
 * and come back through a callback during an engine step. The tests check when that callback runs
 * relative to Update, and that it stays silent once the request is replaced or cancelled or the
 * walker is destroyed.
 */
#include "engine/path/Seeker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Records its Update so the order against path answers can be checked.
class UpdateProbe : public Component {
  public:
    explicit UpdateProbe(std::vector<std::string>& log) : log_(log) {}
    void Update() override { log_.push_back("update"); }

  private:
    // Refers to the fixture's log, which is destroyed before the engine because it is declared
    // later. Only Update may use it; a write from a destructor could reach a dead vector.
    std::vector<std::string>& log_;
};

class SeekerTest : public ::testing::Test {
  protected:
    SeekerTest() {
        finderObject = GameObject::Create("AStar");
        finder = finderObject->AddComponent<PathFinder>(GridSettings{{0, 0}, 10, 6, 0.5f, 0});
        finder->scanOnStart = false;       // the floor is drawn by hand here, not from colliders
        const Rect wall{-0.5f, -3, 1, 5};  // leaves a gap at the top
        finder->Scan(std::span(&wall, 1));
        walker = GameObject::Create("walker");
        walker->transform().SetPosition({-3, 0, 0});
        seeker = walker->AddComponent<Seeker>();
    }

    PathCallback Record(std::string tag) {
        // The tag is copied because the callback runs long after Record has returned.
        return [this, tag](const PathResult& r) {
            log.push_back(tag);
            results.push_back(r);
        };
    }

    Engine engine;
    GameObject* finderObject = nullptr;
    PathFinder* finder = nullptr;
    GameObject* walker = nullptr;
    Seeker* seeker = nullptr;
    std::vector<std::string> log;
    std::vector<PathResult> results;
};

TEST_F(SeekerTest, AnswerArrivesAfterTheUpdatesOfTheSameFrame) {
    walker->AddComponent<UpdateProbe>(log);
    engine.Step(kFrame);  // the probe starts
    log.clear();

    EXPECT_NE(seeker->StartPath({3, -1}, Record("answer")), 0u);
    EXPECT_FALSE(seeker->IsDone());
    EXPECT_TRUE(log.empty()) << "never answered inside the request";
    engine.Step(kFrame);
    // The order lets a script ask in Update and have its answer within the same frame, but never
    // in the middle of the request call.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "answer"}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_FALSE(results[0].error) << results[0].errorText;
    // The caller gives only the goal; the start is taken from the walker's position.
    EXPECT_EQ(results[0].waypoints.front(), (Vec2{-3, 0}));
    EXPECT_EQ(results[0].waypoints.back(), (Vec2{3, -1}));
    EXPECT_GT(results[0].waypoints.size(), 2u) << "goes over the wall's end";
    EXPECT_TRUE(seeker->IsDone());
}

TEST_F(SeekerTest, RequestedBeforeTheWalkerHasStarted) {
    GameObject* fresh = GameObject::Create("fresh");
    auto* freshSeeker = fresh->AddComponent<Seeker>();
    // No frame has run since this object was created, so the request must not depend on the seeker
    // having been started.
    freshSeeker->StartPath({3, 2}, Record("fresh"));
    engine.Step(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"fresh"});
}

TEST_F(SeekerTest, NewerRequestDropsTheStaleAnswer) {
    seeker->StartPath({3, -1}, Record("old"));
    seeker->StartPath({-4, 2}, Record("new"));
    // Two frames, so that an old answer arriving late would be caught as well.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"new"});
    EXPECT_EQ(results[0].waypoints.back(), (Vec2{-4, 2}));
}

TEST_F(SeekerTest, ErrorsReachTheCallback) {
    const Rect all{-5, -3, 10, 6};
    finder->Scan(std::span(&all, 1));
    seeker->StartPath({3, -1}, Record("blocked"));
    engine.Step(kFrame);
    ASSERT_EQ(log, std::vector<std::string>{"blocked"});
    EXPECT_TRUE(results[0].error);
}

TEST_F(SeekerTest, DestroyedWalkerNeverHearsBack) {
    seeker->StartPath({3, -1}, Record("deferred"));
    Destroy(walker);  // removed at the end of this frame, after the answers
    GameObject* other = GameObject::Create("other");
    auto* otherSeeker = other->AddComponent<Seeker>();
    otherSeeker->StartPath({3, -1}, Record("immediate"));
    DestroyImmediate(other);
    // The request still pending belongs to walker, whose destruction is deferred. The finder will
    // get to it in the next step, and the callback must stay silent even though the object still
    // exists then.
    EXPECT_EQ(finder->PendingCount(), 1u) << "an object destroyed at once cancels its request";
    engine.Step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(SeekerTest, CancelledPathNeverCallsBack) {
    seeker->StartPath({3, -1}, Record("cancelled"));
    seeker->CancelCurrentPath();
    EXPECT_TRUE(seeker->IsDone());
    engine.Step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(SeekerTest, WithoutAPathFinderNothingIsQueued) {
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error)
            errors.emplace_back(line);
    });
    DestroyImmediate(finderObject);
    EXPECT_EQ(PathFinder::Instance(), nullptr);
    EXPECT_EQ(seeker->StartPath({3, -1}, Record("none")), 0u);
    engine.Step(kFrame);  // the removed path-finder has left the frame loop
    // The sink holds a reference to the local errors vector, so it is removed before the fatal
    // assertion below can leave the function.
    Log::SetSink(nullptr);
    EXPECT_TRUE(log.empty());
    // Exactly one message is expected, and it has to name the object whose request failed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("walker"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
