/*
 * Pins down the order in which the engine calls components, when destroyed things really go, and
 * how the object tree finds and places its members. Lifecycle tests put Recorders on objects, step
 * the engine and compare the journal entry by entry, so that a missing, extra or misplaced call
 * fails. The hierarchy tests read the tree directly and step no frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::Recorder;

namespace {

// On an active object the recorder has had its Awake and OnEnable by the time it is returned, so a
// test's journal starts with those two.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal) {
    // Set the journal before Awake by building under a suspended activation.
    Engine::Current().BeginBuild();
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    Engine::Current().EndBuild();
    // Makes the calls the build held back; under an inactive parent they go on waiting.
    go->ActivateTree();
    return r;
}

TEST(Lifecycle, AwakeEnableThenStartBeforeFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.Step(coretest::kFrame);
    engine.Step(coretest::kFrame);
    // Awake and OnEnable came without a step. Start comes once, in the first step and ahead of its
    // Update; the second step adds just an Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:Update"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivation) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    AddRecorder(child, journal);
    // The child itself is switched on, but its parent is not, so a whole frame passes without even
    // an Awake.
    engine.Step(coretest::kFrame);
    EXPECT_TRUE(journal.empty());
    // Activation reaches down the tree within the call; no step is needed before the child's
    // journal is checked.
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "c:OnDisable");
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, journal);
    // A Ref turns empty once its target is gone, where a raw pointer would dangle, so the checks
    // after the last step go through the refs and not through go or r.
    Ref<GameObject> ref(go);
    Ref<Recorder> componentRef(r);
    engine.Step(coretest::kFrame);
    journal.clear();

    Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    // The object goes at the end of this step, and go and r must not be used after it.
    engine.Step(coretest::kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}))
        << "a destroyed object gets no more updates";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ref.get(), nullptr);
}

// Runs `act` in its first Update, before the components after it.
class Actor : public Component {
  public:
    std::function<void()> act;
    void Update() override {
        // The exchange empties act before the call, so later frames find nothing to run.
        if (auto once = std::exchange(act, nullptr))
            once();
    }
};

TEST(Lifecycle, WhatAnEarlierCallDisablesOrDestroysGetsNoUpdateThatFrame) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* go = GameObject::Create("a");
    // Added first, so its Update comes ahead of those of the recorders on the same object; the
    // test depends on this order.
    auto* actor = go->AddComponent<Actor>();
    Recorder* disabled = AddRecorder(go, journal);
    Recorder* destroyed = AddRecorder(go, journal);
    Recorder* kept = AddRecorder(go, journal);
    disabled->tag = "disabled";
    destroyed->tag = "destroyed";
    kept->tag = "kept";
    GameObject* other = GameObject::Create("other");
    Recorder* early = AddRecorder(other, journal);
    early->tag = "early";
    // Gets the Start calls out of the way, so the cleared journal holds nothing but the frame
    // under test.
    engine.Step(coretest::kFrame);
    journal.clear();

    actor->act = [&] {
        // SetEnabled calls OnDisable at once, while Destroy leaves its calls to the end of the
        // frame. That puts disabled first in the journal and destroyed last.
        disabled->SetEnabled(false);
        Destroy(destroyed);
    };
    // Destroyed by input before any Update of the frame.
    const int handler = engine.AddPhaseHandler(Engine::Phase::Pointer, [&] { Destroy(other); });
    engine.Step(coretest::kFrame);
    // The handler captures other, which is gone after the step, so it must not run in another
    // frame.
    engine.RemovePhaseHandler(handler);
    // Here kept still gets its Update although the two recorders before it dropped out in the same
    // frame. The object destroyed in the pointer phase is cleaned up before the component
    // destroyed later, during the updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"disabled:OnDisable", "kept:Update",
                                                 "early:OnDisable", "early:OnDestroy",
                                                 "destroyed:OnDisable", "destroyed:OnDestroy"}));
}

TEST(Lifecycle, DestroyWithDelayWaitsGameTime) {
    Engine engine;
    Ref<GameObject> ref(GameObject::Create("later"));
    Destroy(ref.get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay; the 0.2 s after it bring the total to 0.6 s, past it.
    coretest::StepSeconds(engine, 0.4);
    EXPECT_TRUE(ref);
    coretest::StepSeconds(engine, 0.2);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildren) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    AddRecorder(child, journal);
    Ref<GameObject> childRef(child);
    Destroy(parent);
    // The mark reaches the child at once, though both stay until the frame ends.
    EXPECT_TRUE(child->IsDestroyed());
    engine.Step(coretest::kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "c:OnDestroy");
}

TEST(Lifecycle, ComponentDisableAndDestroyAlone) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, journal);
    engine.Step(coretest::kFrame);
    journal.clear();
    r->SetEnabled(false);
    // A step with the component disabled must add no Update, so the journal stays at one entry.
    engine.Step(coretest::kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable"}));
    r->SetEnabled(true);
    // Enabled and destroyed with no step between: OnEnable has already been called, but the coming
    // frame gives no Update, just the two closing calls.
    Destroy(r);
    engine.Step(coretest::kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable",
                                                 "a:OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, DisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    std::vector<std::string> journal;  // outlives the engine, which reports into it
    Engine engine;
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, journal);
    // Switched off before any step, so its Start is still owed. It must not come during the two
    // steps spent disabled, nor be lost.
    r->SetEnabled(false);
    engine.Step(coretest::kFrame);
    go->SetActive(false);
    engine.Step(coretest::kFrame);
    // Component and object must both be on again before the recorder runs; switching on one after
    // the other gives a single OnEnable, not two.
    r->SetEnabled(true);
    go->SetActive(true);
    engine.Step(coretest::kFrame);
    engine.Step(coretest::kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable",
                                                 "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST(Lifecycle, LookupsFollowComponentsComingAndGoing) {
    Engine engine;
    GameObject* go = GameObject::Create("a");
    // Asked while there is none, so an empty answer wrongly kept from this lookup would show once
    // a recorder is added.
    EXPECT_EQ(go->GetComponent<coretest::Recorder>(), nullptr);
    Recorder* first = go->AddComponent<Recorder>();
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<Component>(), first) << "found through a base class too";
    Recorder* second = go->AddComponent<Recorder>();
    EXPECT_EQ(go->GetComponents<Recorder>(), (std::vector<Recorder*>{first, second}))
        << "a lookup kept from when there was one";
    // The predicate passes over the first match, so the search must go on to later components of
    // the type.
    EXPECT_EQ(go->FindComponent<Recorder>([&](const Recorder* r) { return r != first; }), second);
    Destroy(first);
    // The component goes at the end of the frame, and lookups after that must no longer return it.
    engine.Step(coretest::kFrame);
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    EXPECT_EQ(go->GetComponents<Recorder>(), (std::vector<Recorder*>{second}));
    Destroy(second);
    engine.Step(coretest::kFrame);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<const Recorder>(), nullptr);
}

TEST(Lifecycle, PhaseHandlersMayRemoveThemselvesAndOthersWhileTheyRun) {
    Engine engine;
    std::string ran;
    // The first handler needs its own id and that of the one after it, and both are known only
    // once AddPhaseHandler has returned. They are therefore captured by reference and filled in
    // before the first step.
    int self = 0, next = 0;
    self = engine.AddPhaseHandler(Engine::Phase::Tweens, [&] {
        ran += 'a';
        engine.RemovePhaseHandler(self);
        engine.RemovePhaseHandler(next);
        engine.AddPhaseHandler(Engine::Phase::Tweens, [&] { ran += 'd'; });
    });
    next = engine.AddPhaseHandler(Engine::Phase::Tweens, [&] { ran += 'b'; });
    engine.AddPhaseHandler(Engine::Phase::Tweens, [&] { ran += 'c'; });
    engine.Step(coretest::kFrame);
    engine.Step(coretest::kFrame);
    // In the first step a removes itself and b and adds d; c still runs, and so does d within the
    // same phase, giving acd. The second step adds cd.
    EXPECT_EQ(ran, "acdcd");
}

TEST(Hierarchy, FindByPathAndSiblingOrder) {
    Engine engine;
    GameObject* root = GameObject::Create("UICanvas");
    GameObject* panel = GameObject::Create("p_jingying", root);
    GameObject* back = GameObject::Create("i_back", panel);
    GameObject* button = GameObject::Create("GetBtn", back);
    GameObject* other = GameObject::Create("other", panel);

    EXPECT_EQ(root->FindChild("p_jingying/i_back/GetBtn"), button);
    EXPECT_EQ(root->transform().Find("p_jingying/i_back"), &back->transform());
    EXPECT_EQ(root->FindChild("p_jingying/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("UICanvas/p_jingying/i_back/GetBtn"), button);
    // The global search takes a bare name at any depth as well as a path from the root; GetBtn
    // lies three levels below the canvas.
    EXPECT_EQ(GameObject::Find("GetBtn"), button);

    // Just i_back is switched off, but GetBtn below it then counts as inactive too.
    back->SetActive(false);
    EXPECT_EQ(root->FindChild("p_jingying/i_back/GetBtn"), button) << "children include inactive";
    EXPECT_EQ(GameObject::Find("GetBtn"), nullptr) << "global find sees active objects only";

    EXPECT_EQ(back->GetSiblingIndex(), 0);
    // An index of -1 means last place: i_back goes from 0 to 1 and other moves up to 0.
    back->SetSiblingIndex(-1);
    EXPECT_EQ(other->GetSiblingIndex(), 0);
    EXPECT_EQ(back->GetSiblingIndex(), 1);
}

TEST(Hierarchy, WorldPositionFollowsParentAndStaysOnReparent) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b", a);
    b->transform().SetLocalPosition({1, 1, 0});
    // The child's (1, 1) is doubled by the parent's scale to (2, 2), then moved by 10 to (12, 2).
    EXPECT_EQ(b->transform().position(), (Vec3{12, 2, 0}));
    // Passing true keeps the world placement: with no parent left, the child's own scale must take
    // over the 2 that came from a.
    b->SetParent(nullptr, true);
    EXPECT_EQ(b->transform().position(), (Vec3{12, 2, 0}));
    EXPECT_EQ(b->transform().localScale(), (Vec3{2, 2, 1}));
}

// World matrices are kept between reads: each change after a read must still reach the child.
TEST(Hierarchy, KeptWorldMatrixFollowsEveryChangeAbove) {
    Engine engine;
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({100, 0, 0});
    leaf->transform().SetLocalPosition({1, 0, 0});
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 expected;  // the leaf's world point (0, 0) after the change
    };
    // The cases run in order on one tree, each from the state the one before left, so they cannot
    // be reordered or run alone. In the turn, for example, the leaf's scaled offset (3, 0) becomes
    // (0, 3), and with the grandparent at 5 the point is (5, 3).
    const std::vector<Case> cases = {
        {"grandparent moves",
         [&] {
             // The leaf's offset of 1 is added to the new 5, which gives 6.
             top->transform().SetLocalPosition({5, 0, 0});
         },
         {6, 0}},
        {"parent scales",
         [&] {
             // The offset of 1 grows to 3, so the leaf lies at 5 + 3 = 8.
             mid->transform().SetLocalScale({3, 3, 1});
         },
         {8, 0}},
        {"parent turns", [&] { mid->transform().SetLocalRotation(90); }, {5, 3}},
        {"leaf moves",
         [&] {
             // With no offset left, the parent's scale and turn no longer show, and the leaf lies
             // at the grandparent's 5.
             leaf->transform().SetLocalPosition({0, 0, 0});
         },
         {5, 0}},
        {"parent changes, local kept", [&] { mid->SetParent(other, false); }, {100, 0}},
        // The leaf's matrix goes stale, then only its parent's is made again: a change above
        // must still reach the leaf.
        {"grandparent moves while only the parent was read",
         [&] {
             // The parent still scales by 3 and turns by 90 degrees: (0, 1) becomes (0, 3), then
             // (-3, 0). With other moved to 200 the leaf ends at 197.
             leaf->transform().SetLocalPosition({0, 1, 0});
             (void)mid->transform().LocalToWorld();
             other->transform().SetLocalPosition({200, 0, 0});
         },
         {197, 0}},
    };
    for (const Case& c : cases) {
        (void)leaf->transform().LocalToWorld();  // a read before the change keeps a matrix
        c.apply();
        const Vec2 p = leaf->transform().LocalToWorld().Apply({0, 0});
        // A quarter turn is not exact in floating point, so the points are compared within a small
        // tolerance.
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.change;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.change;
    }
}

}  // namespace
