/*
 * Steps an Engine frame by frame and checks on which frame routines and delayed calls go on. The
 * coroutines write to a log or counter held by the test, with a co_await between entries.
 * StartCoroutine runs a routine up to its first wait before it returns, so counts here start one
 * ahead of the frames stepped. Other tests cover how a routine or call ends: by itself, by an
 * error, by being stopped or cancelled, or with its owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

class Host : public Component {};

// engine is declared before host because members are initialised in that order, and host's
// initialiser already creates an object.
struct RoutineWorld {
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
    void Frames(int n) { coretest::StepFrames(engine, n); }
};

Routine WaitSeconds(std::vector<std::string>& log, float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds(seconds);
    log.push_back("after " + std::to_string(Time::frameCount()));
}

TEST(Routine, FirstStepRunsAtOnceAndSecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int framesBeforeResume;  // at 60 fps, 1 s of game time
    };
    // At scale 2, one second of game time passes in half a second of frames, 30 at 60 fps. The
    // check one frame short must see no resume; stepping two more, to 31, leaves a frame of slack
    // for rounding in the summed time.
    for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        RoutineWorld w;
        Time::SetTimeScale(c.scale);
        w.host->StartCoroutine(WaitSeconds(w.log, 1.0f));
        EXPECT_EQ(w.log, std::vector<std::string>{"begin"});
        w.Frames(c.framesBeforeResume - 1);
        EXPECT_EQ(w.log.size(), 1u) << "scale " << c.scale;
        w.Frames(2);
        ASSERT_EQ(w.log.size(), 2u) << "scale " << c.scale;
    }
}

Routine Frames(std::vector<std::string>& log) {
    log.push_back("f" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("f" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("f" + std::to_string(Time::frameCount()));
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    RoutineWorld w;
    w.Frames(1);  // frame 1
    w.host->StartCoroutine(Frames(w.log));
    // The start logs f1 and the next two frames log f2 and f3. The routine has then ended, so the
    // third frame must add nothing.
    w.Frames(3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"f1", "f2", "f3"}));
}

// Starts its routine from its first Update, as game code does.
class StartsInUpdate : public Component {
  public:
    std::function<void(Component&)> start;
    void Update() override {
        // exchange empties start before the call, so later Updates skip it, while the function
        // being run lives on as a temporary until the call returns.
        if (start)
            std::exchange(start, nullptr)(*this);
    }
};

template <class Awaitable>
Routine AroundWait(std::vector<int>& frames, Awaitable wait) {
    frames.push_back(Time::frameCount());
    co_await wait;
    frames.push_back(Time::frameCount());
}

TEST(Routine, StartedInsideAnUpdateAWaitThatIsAlreadyOverEndsNextFrame) {
    struct Case {
        const char* wait;
        std::function<Routine(std::vector<int>&)> make;
    };
    const std::vector<Case> cases = {
        {"next frame", [](std::vector<int>& f) { return AroundWait(f, NextFrame()); }},
        {"zero seconds", [](std::vector<int>& f) { return AroundWait(f, WaitForSeconds(0)); }},
        {"true condition",
         [](std::vector<int>& f) { return AroundWait(f, WaitUntil([] { return true; })); }},
    };
    for (const Case& c : cases) {
        RoutineWorld w;
        std::vector<int> frames;
        auto* starter = w.host->gameObject().AddComponent<StartsInUpdate>();
        // The routine's first step runs inside this Update, so frames[0] is the current frame. A
        // wait that is already over must still not resume within it: if the first entry is 1, the
        // second must be 2.
        starter->start = [&](Component& self) { self.StartCoroutine(c.make(frames)); };
        w.Frames(4);
        ASSERT_EQ(frames.size(), 2u) << c.wait;
        EXPECT_EQ(frames[1], frames[0] + 1) << c.wait << ": exactly one frame later";
    }
}

class EndOfFrameProbe : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
};

Routine EndOfFrame(std::vector<std::string>& log) {
    for (int i = 0; i < 2; ++i) {
        co_await WaitForEndOfFrame();
        log.push_back("end");
    }
}

TEST(Routine, EndOfFrameResumesAfterTheUpdatesOfThatFrame) {
    RoutineWorld w;
    auto* probe = w.host->gameObject().AddComponent<EndOfFrameProbe>();
    probe->log = &w.log;
    w.host->StartCoroutine(EndOfFrame(w.log));
    // The wait begun at the end of frame 1 must last until the end of frame 2, not end at once.
    // The routine loops twice, so the third frame has only its update.
    w.Frames(3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"update", "end", "update", "end", "update"}));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begin");
    co_await Inner(log);
    log.push_back("outer end");
    // The log holds four entries here and nothing else adds to it, so the condition stays false
    // and the routine is still running when the test stops it.
    co_await WaitUntil([&log] { return log.size() > 10; });
    log.push_back("never");
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    RoutineWorld w;
    const RoutineId id = w.host->StartCoroutine(Outer(w.log));
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer begin", "inner begin"}));
    w.Frames(40);
    EXPECT_EQ(w.log,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_TRUE(w.engine.routines().IsRunning(id));
    w.host->StopCoroutine(id);
    w.Frames(1);
    EXPECT_FALSE(w.engine.routines().IsRunning(id));
    EXPECT_EQ(w.engine.routines().Count(), 0u);
}

Routine Ticker(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST(Routine, StoppedOneByOneAllAtOnceAndWithTheOwner) {
    RoutineWorld w;
    int a = 0, b = 0, c = 0;
    const RoutineId first = w.host->StartCoroutine(Ticker(a));
    w.host->StartCoroutine(Ticker(b));
    w.Frames(2);
    w.host->StopCoroutine(first);
    w.Frames(2);
    // Starting gives the first tick and each frame one more: a has 1 + 2 = 3 when it is stopped,
    // and b goes on to 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    w.host->StopAllCoroutines();
    w.Frames(2);
    EXPECT_EQ(b, 5);

    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(Ticker(c));
    w.Frames(1);
    other->gameObject().SetActive(false);
    w.Frames(2);
    EXPECT_EQ(c, 2) << "deactivating the owner stops its routines";
    Destroy(&w.host->gameObject());
    w.Frames(1);
    EXPECT_EQ(w.engine.routines().Count(), 0u);
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST(Routine, AnErrorStopsOnlyThatRoutine) {
    RoutineWorld w;
    int ticks = 0;
    w.host->StartCoroutine(Throws());
    w.host->StartCoroutine(Ticker(ticks));
    // Throws fails when it resumes on the first of these frames. Ticker still gets its 1 + 3 = 4
    // ticks and is the one routine left.
    w.Frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(w.engine.routines().Count(), 1u);
}

TEST(DelayedCalls, InvokeRepeatAndCancel) {
    RoutineWorld w;
    int once = 0, repeated = 0;
    w.host->Invoke("ReScanAStar", 0.05f, [&] { ++once; });
    w.host->InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++repeated; });
    EXPECT_TRUE(w.host->IsInvoking("ReScanAStar"));
    // 0.05 s is three frames at 60 fps, so the call is still pending after two and done after
    // four.
    w.Frames(2);
    EXPECT_EQ(once, 0);
    w.Frames(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(w.host->IsInvoking("ReScanAStar"));
    coretest::StepSeconds(w.engine, 1.6);  // ticks at 0.5, 1.0, 1.5
    EXPECT_EQ(repeated, 3);
    w.host->CancelInvoke("Tick");
    // Without the cancel, further ticks would fall due at 2.0 and 2.5 s, within this second.
    coretest::StepSeconds(w.engine, 1.0);
    EXPECT_EQ(repeated, 3);

    w.host->Invoke("a", 0.1f, [&] { ++once; });
    w.host->Invoke("b", 0.1f, [&] { ++once; });
    w.host->CancelInvoke();
    coretest::StepSeconds(w.engine, 0.5);
    EXPECT_EQ(once, 1);
}

TEST(DelayedCalls, ACallMadeByACallKeepsItsOwnTime) {
    RoutineWorld w;
    std::vector<std::string> order;
    w.host->Invoke("late", 1.0f, [&] { order.push_back("late"); });
    // The nested call is made at about 0.1 s and its delay counts from there, so inner is due near
    // 0.2 s, ahead of late, which was queued before it.
    w.host->Invoke("first", 0.1f, [&] {
        order.push_back("first");
        w.host->Invoke("inner", 0.1f, [&] { order.push_back("inner"); });
    });
    coretest::StepSeconds(w.engine, 0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "inner"}));
    coretest::StepSeconds(w.engine, 1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "inner", "late"}));
}

TEST(DelayedCalls, DroppedWithADestroyedOwner) {
    RoutineWorld w;
    int calls = 0;
    w.host->Invoke("later", 0.2f, [&] { ++calls; });
    Destroy(&w.host->gameObject());
    coretest::StepSeconds(w.engine, 0.5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
