/*
 * Checks when scene loads, unloads and messages take effect. Called outside a frame, LoadScene has
 * done its work on return; called from an Update, it waits for the end of that frame. Unloads and
 * background loads hand back an operation whose state is read while the engine is stepped.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// These scenes are built by code, so the tests that use them need no asset files.
void RegisterTestScenes() {
    SceneManager::RegisterBuilder("TestA", [](Scene&) { GameObject::Create("a-root"); });
    SceneManager::RegisterBuilder("TestB", [](Scene&) { GameObject::Create("b-root"); });
}

TEST(Scenes, SingleLoadReplacesAndKeptObjectsSurvive) {
    Engine engine;
    RegisterTestScenes();
    SceneManager::LoadScene("TestA");
    ASSERT_NE(GameObject::Find("a-root"), nullptr);
    GameObject* boot = GameObject::Create("boot");
    DontDestroyOnLoad(boot);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer would dangle.
    Ref<GameObject> aRoot(GameObject::Find("a-root"));

    SceneManager::LoadScene("TestB");
    EXPECT_FALSE(aRoot);
    EXPECT_NE(GameObject::Find("b-root"), nullptr);
    EXPECT_EQ(GameObject::Find("boot"), boot);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestB");
}

class LoadsInUpdate : public Component {
  public:
    int sceneCountDuringFrame = -1;
    void Update() override {
        SceneManager::LoadScene("TestB", LoadSceneMode::Additive);
        sceneCountDuringFrame = SceneManager::sceneCount();
        // Switching itself off keeps this to one load. The test steps a second frame, in which
        // another Update would ask for TestB again.
        SetEnabled(false);
    }
};

TEST(Scenes, AdditiveLoadAppliesAtTheEndOfTheFrameAndUnloads) {
    Engine engine;
    RegisterTestScenes();
    SceneManager::LoadScene("TestA");
    auto* loader = GameObject::Create("loader")->AddComponent<LoadsInUpdate>();
    engine.Step(coretest::kFrame);
    // A load asked for during Update must not change the scene list until the frame is over: one
    // scene inside the frame, two after it. Being additive, it leaves TestA active.
    EXPECT_EQ(loader->sceneCountDuringFrame, 1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestA");

    auto op = SceneManager::UnloadSceneAsync("TestB");
    ASSERT_TRUE(op);
    engine.Step(coretest::kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("b-root"), nullptr);
    EXPECT_NE(GameObject::Find("a-root"), nullptr);
}

TEST(Scenes, UnknownSceneIsReportedNotLoaded) {
    Engine engine;
    coretest::TempAssets assets;
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    SceneManager::LoadScene("NoSuchScene");
    EXPECT_EQ(SceneManager::GetSceneByName("NoSuchScene"), nullptr);
}

TEST(Scenes, BackgroundLoadRisesAndHoldsActivation) {
    Engine engine;
    coretest::TempAssets assets;
    std::string objects;
    for (int i = 0; i < 20; ++i) {
        assets.Write("Prefabs/P" + std::to_string(i) + ".json", R"({"name": "p"})");
        // The comma goes before each entry but the first, so the 20 templates form a valid JSON
        // list.
        objects +=
            std::string(i ? "," : "") + R"({"template": "Prefabs/P)" + std::to_string(i) + R"("})";
    }
    assets.Write("Scenes/Big.json", R"({"objects": [)" + objects + "]}");
    auto op = SceneManager::LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    float last = 0;
    int frames = 0;
    // With activation held, progress climbs to 0.9 and stays there. The cap of 100 frames ends the
    // loop if it never gets that far.
    while (op->progress() < 0.9f && frames < 100) {
        engine.Step(coretest::kFrame);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        ++frames;
    }
    EXPECT_GT(frames, 2) << "resources load over several frames";
    coretest::StepFrames(engine, 5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Big"), nullptr);
    op->allowSceneActivation = true;
    engine.Step(coretest::kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    ASSERT_NE(SceneManager::GetSceneByName("Big"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Big")->rootCount(), 20u);
}

class Listener : public Component {
  public:
    std::string got;
    void Awake() override {
        OnMessage("OnFinishWatchVideo", [this](const std::string& text) { got = text; });
    }
};

TEST(Messages, ReachTheNamedObjectOnTheNextFrame) {
    Engine engine;
    auto* l = GameObject::Create("KorvuPlatform")->AddComponent<Listener>();
    Messages::Send("KorvuPlatform", "OnFinishWatchVideo", "advertise");
    // No object has this name, so the message must come to nothing without disturbing the one sent
    // before it.
    Messages::Send("Nobody", "OnFinishWatchVideo", "lost");
    EXPECT_EQ(l->got, "");
    engine.Step(coretest::kFrame);
    EXPECT_EQ(l->got, "advertise");
}

}  // namespace
