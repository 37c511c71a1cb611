/*
 * Writes small JSON scenes and templates into a temporary asset folder, has SceneLoader,
 * SceneManager or Instantiate build them, and checks the objects that come out. Probe is the test
 * component whose registered fields the files fill in, and Describe turns a built tree into text
 * so that whole copies can be compared. The TempAssets object must stay alive while files are
 * read, as it provides the root that paths such as Prefabs/Coin are looked up under.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CoreTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// The registration below repeats these values as 0 and 1, so the two must change together.
enum class Mood { Calm, Busy };

// Members that a file does not mention keep the defaults given here, as count stays 0 in a
// template that sets only a label.
class Probe : public Component {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> levels;
    Ref<GameObject> target;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> slots;
    // Awake sees the references already set.
    bool targetSetAtAwake = false;
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

// Ties each JSON key to a member. A key missing from this list is an error when a scene is built,
// so a new member needs an entry before a file can set it. targetSetAtAwake has none because Awake
// works it out.
REGISTER_COMPONENT(Probe) {
    type.Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Enum("mood", &Probe::mood, {{"Calm", 0}, {"Busy", 1}})
        .Field("levels", &Probe::levels)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("slots", &Probe::slots);
}

TEST(SceneLoader, BuildsObjectsComponentsAndReferences) {
    Engine engine;
    coretest::TempAssets assets;
    assets.Write("Prefabs/Coin.json",
                 R"({"name": "coin", "components": [{"type": "Probe", "count": 5}]})");
    // GameManager points at Queue and Other, which come later in the list, and Queue is inactive.
    // References therefore have to be resolved once the objects exist, and inactive ones must be
    // found too. coin-7 takes its Probe from the template, but its name and position from the
    // scene.
    assets.Write("Scenes/Floor.json", R"({"objects": [
      {"name": "GameManager", "position": [1, 2, 3], "components": [{"type": "Probe",
        "count": 3, "speed": 0.7, "label": "橡子", "offset": [1, 2], "tint": "#77AD06",
        "mood": "Busy", "levels": [1, 2, 3], "target": "Queue/slot1", "peer": "Other",
        "slots": ["Queue/slot0", "Queue/slot1"]}]},
      {"name": "Queue", "active": false, "children": [{"name": "slot0"}, {"name": "slot1"}]},
      {"name": "Other", "components": [{"type": "Probe"}]},
      {"template": "Prefabs/Coin", "name": "coin-7", "position": [4, 0]}
    ]})");
    SceneManager::LoadScene("Floor");
    GameObject* gm = GameObject::Find("GameManager");
    ASSERT_NE(gm, nullptr);
    auto* p = gm->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 0.7f);
    EXPECT_EQ(p->label, "橡子");
    EXPECT_EQ(p->offset, (Vec3{1, 2, 0}));
    // Red is the first pair of hex digits: 0x77 is 119, and 119 / 255 is about 0.467.
    EXPECT_NEAR(p->tint.r, 0x77 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Busy);
    EXPECT_EQ(p->levels, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->name(), "slot1");
    EXPECT_TRUE(p->targetSetAtAwake);
    // peer is written as the path of an object but typed as a component, so it must hold the Probe
    // on that object.
    EXPECT_EQ(p->peer.get(), GameObject::Find("Other")->GetComponent<Probe>());
    ASSERT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->slots[0]->name(), "slot0");
    EXPECT_EQ(gm->transform().position(), (Vec3{1, 2, 3}));
    GameObject* coin = GameObject::Find("coin-7");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetComponent<Probe>()->count, 5);
    EXPECT_EQ(coin->transform().position(), (Vec3{4, 0, 0}));
}

struct BadFile {
    const char* label;
    const char* scene;
    const char* mustMention;
    const char* loop = nullptr;  // Prefabs/Loop.json, when the case needs a template
};

TEST(SceneLoader, BadFilesNameTheFileAndTheField) {
    // 1e309 is larger than a double can hold (about 1.8e308), so that file is refused as invalid
    // JSON. In the last case Loop places itself two levels down, inside its child inner, so
    // looking only at a template's direct children would miss the cycle.
    const BadFile cases[] = {
        {"wrong type",
         R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": "x"}]}]})",
         "Scenes/Bad.json: a: Probe.count"},
        {"unknown field",
         R"({"objects": [{"name": "a", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "Probe.cuont: unknown field"},
        {"missing reference",
         R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "nowhere/x"}]}]})",
         "Probe.target: no object at path 'nowhere/x'"},
        {"unknown component", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "unknown component type \"Nope\""},
        {"bad enum",
         R"({"objects": [{"name": "a", "components": [{"type": "Probe", "mood": "Angry"}]}]})",
         "Probe.mood: unknown value"},
        {"not json", R"({"objects": [)", "Scenes/Bad"},
        {"missing template", R"({"objects": [{"template": "Prefabs/Gone"}]})", "Prefabs/Gone"},
        {"number past a double", R"({"objects": [{"name": "a", "rotation": 1e309}]})",
         "Scenes/Bad: not valid JSON"},
        {"name not a text", R"({"objects": [{"name": "a", "children": [{"name": 5}]}]})",
         "a: \"name\" must be a text"},
        {"template placing itself", R"({"objects": [{"name": "a", "children": [
           {"template": "Prefabs/Loop"}]}]})",
         "template \"Prefabs/Loop\" places itself", R"({"name": "loop", "children": [
           {"name": "inner", "children": [{"template": "Prefabs/Loop"}]}]})"},
    };
    for (const BadFile& c : cases) {
        Engine engine;
        coretest::TempAssets assets;
        assets.Write("Scenes/Bad.json", c.scene);
        if (c.loop != nullptr)
            assets.Write("Prefabs/Loop.json", c.loop);
        Scene scene("Bad");
        try {
            SceneLoader::BuildScene(scene, "Scenes/Bad");
            ADD_FAILURE() << c.label << ": no error";
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos)
                << c.label << ": " << e.what();
        }
        // Whatever point the build failed at, object a must not be findable once the error has
        // reached the caller.
        EXPECT_EQ(GameObject::Find("a"), nullptr) << c.label << ": nothing half-built is left";
    }
}

// The template writes its path as guest/bubble, starting from its own root name. The scene renames
// that root to first and puts it under queue, so the path must be resolved inside the copy, not by
// the names the scene ends up with.
TEST(SceneLoader, ATemplateCopiedUnderAParentResolvesItsOwnPaths) {
    Engine engine;
    coretest::TempAssets assets;
    assets.Write("Prefabs/Guest.json", R"({"name": "guest", "components": [
        {"type": "Probe", "target": "guest/bubble"}], "children": [{"name": "bubble"}]})");
    assets.Write("Scenes/Hall.json", R"({"objects": [{"name": "queue", "children": [
        {"template": "Prefabs/Guest", "name": "first"}]}]})");
    SceneManager::LoadScene("Hall");
    GameObject* first = GameObject::Find("queue/first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Probe>()->target.get(), first->FindChild("bubble"));

    // The same must hold for a copy made at run time: another guest is already in the scene, yet
    // the target has to be the new copy's own bubble.
    GameObject* parent = GameObject::Create("holder");
    GameObject* copy = Instantiate("Prefabs/Guest", parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), copy->FindChild("bubble"));
}

// Everything a build sets, as text: names, flags, transforms, Probe fields and where its
// references point.
std::string Describe(const GameObject& go, const std::string& indent = "") {
    std::ostringstream out;
    const Transform& t = go.transform();
    out << indent << go.name() << " active=" << go.activeSelf() << " layer=" << go.layer()
        << " pos=" << t.localPosition().x << "," << t.localPosition().y << ","
        << t.localPosition().z << " scale=" << t.localScale().x << "," << t.localScale().y
        << " rot=" << t.localRotation();
    // Only the fields printed here take part in the comparisons below, so a further Probe field
    // has to be added before a difference in it shows.
    if (const auto* p = go.GetComponent<Probe>()) {
        out << " probe(count=" << p->count << " label=" << p->label << " levels=";
        for (int level : p->levels)
            out << level << ";";
        // Object names repeat within a tree, so the target's parent is printed as well. Without
        // it, the eye under pair and the eye under inner would read the same.
        out << " target=" << (p->target ? p->target->name() : "-") << " targetParent="
            << (p->target && p->target->parent() ? p->target->parent()->name() : "-")
            << " peer=" << (p->peer ? p->peer->gameObject().name() : "-") << ")";
    }
    out << "\n";
    for (const auto& child : go.children())
        out << Describe(*child, indent + "  ");
    return out.str();
}

// Outer places Inner twice, once renamed pair and moved, once as it stands, and points into the
// renamed one with outer/pair/eye. innerLabel goes into the JSON text unescaped, so it must not
// hold quotes or backslashes.
void WriteNestedTemplates(coretest::TempAssets& assets, const char* innerLabel) {
    assets.Write("Prefabs/Inner.json",
                 std::string(R"({"name": "inner", "layer": 2, "components": [{"type": "Probe",
        "label": ")") +
                     innerLabel +
                     R"(", "target": "inner/eye", "peer": "inner"}],
        "children": [{"name": "eye", "scale": [2, 3]}]})");
    assets.Write("Prefabs/Outer.json", R"({"name": "outer", "rotation": 30, "components": [
        {"type": "Probe", "count": 4, "levels": [1, 2], "target": "outer/pair/eye"}],
        "children": [{"name": "plain", "active": false, "position": [1, 2, 3]},
                     {"template": "Prefabs/Inner", "name": "pair", "position": [5, 6]},
                     {"template": "Prefabs/Inner"}]})");
}

TEST(SceneLoader, EveryCopyOfATemplateIsBuiltAsTheFirst) {
    Engine engine;
    coretest::TempAssets assets;
    WriteNestedTemplates(assets, "a");
    // Values given where a template is placed win over the template's own: pair has the position
    // 5,6 from Outer, with layer 2 and label a from Inner. Each Inner must point at its own eye.
    const std::string expected =
        "outer active=1 layer=0 pos=0,0,0 scale=1,1 rot=30 probe(count=4 label= levels=1;2; "
        "target=eye targetParent=pair peer=-)\n"
        "  plain active=0 layer=0 pos=1,2,3 scale=1,1 rot=0\n"
        "  pair active=1 layer=2 pos=5,6,0 scale=1,1 rot=0 probe(count=0 label=a levels= "
        "target=eye targetParent=pair peer=pair)\n"
        "    eye active=1 layer=0 pos=0,0,0 scale=2,3 rot=0\n"
        "  inner active=1 layer=2 pos=0,0,0 scale=1,1 rot=0 probe(count=0 label=a levels= "
        "target=eye targetParent=inner peer=inner)\n"
        "    eye active=1 layer=0 pos=0,0,0 scale=2,3 rot=0\n";
    GameObject* first = Instantiate("Prefabs/Outer");
    EXPECT_EQ(Describe(*first), expected);

    // What the game does to one copy never reaches the next.
    auto* probe = first->GetComponent<Probe>();
    // Each change touches something that Describe prints: a number, a list, a reference, a child's
    // name, a position. A copy that shared any of it with first would give a different text.
    probe->count = 99;
    probe->levels.push_back(7);
    probe->target = first;
    first->FindChild("pair")->SetName("moved");
    first->FindChild("plain")->transform().SetLocalPosition({9, 9, 9});
    for (int i = 0; i < 2; ++i) {
        GameObject* again = Instantiate("Prefabs/Outer", first);
        EXPECT_EQ(Describe(*again), expected) << "copy " << i + 2;
    }
}

TEST(SceneLoader, ATemplateRewrittenOrUnderAnotherRootIsReadAgain) {
    Engine engine;
    std::string before;
    {
        coretest::TempAssets assets;
        WriteNestedTemplates(assets, "a");
        // kept is held across the rewrite below. Outer refers to Inner by path, so the second
        // Instantiate has to pick up the new Inner although the Prefab in hand is the old one.
        const auto kept = Prefab::Load("Prefabs/Outer");
        before = Describe(*Instantiate(*kept));
        EXPECT_NE(before.find("label=a"), std::string::npos) << before;
        // A template placed inside is read again too, even through a Prefab kept from before.
        WriteNestedTemplates(assets, "b");
        const std::string rewritten = Describe(*Instantiate(*kept));
        EXPECT_EQ(rewritten.find("label=a"), std::string::npos) << rewritten;
        EXPECT_NE(rewritten.find("label=b"), std::string::npos) << rewritten;
    }
    // The first folder object ended with its block, and the new root has no templates yet. Load
    // answers a missing file with null, while Instantiate by path throws.
    coretest::TempAssets other;
    EXPECT_EQ(Prefab::Load("Prefabs/Outer"), nullptr);
    EXPECT_THROW(Instantiate("Prefabs/Outer"), SceneLoadError);
    WriteNestedTemplates(other, "c");
    EXPECT_NE(Describe(*Instantiate("Prefabs/Outer")).find("label=c"), std::string::npos);
}

// The search cannot settle for the first root called Queue, as that one has only slot0. It has to
// go on to the second to find slot1.
TEST(SceneLoader, APathThroughTwoRootsOfOneNameTakesTheOneWithTheChild) {
    Engine engine;
    coretest::TempAssets assets;
    assets.Write("Scenes/Twins.json", R"({"objects": [
      {"name": "a", "components": [{"type": "Probe", "target": "Queue/slot1"}]},
      {"name": "Queue", "children": [{"name": "slot0"}]},
      {"name": "Queue", "children": [{"name": "slot1"}]}
    ]})");
    SceneManager::LoadScene("Twins");
    auto* probe = GameObject::Find("a")->GetComponent<Probe>();
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->name(), "slot1");
    ASSERT_NE(probe->target->parent(), nullptr);
    EXPECT_NE(probe->target->parent()->FindChild("slot1"), nullptr);
}

TEST(SceneLoader, CollectsTheResourcesAScenePointsAt) {
    Engine engine;
    coretest::TempAssets assets;
    assets.Write("Textures/a.svg", "<svg viewBox='0 0 1 1'/>");
    assets.Write("Prefabs/Coin.json",
                 R"({"name": "coin", "components": [{"type": "Probe", "label": "Textures/a"}]})");
    assets.Write("Scenes/S.json",
                 R"({"objects": [{"template": "Prefabs/Coin"}, {"name": "x/y"}]})");
    // The template is followed into Coin.json, and its label Textures/a is collected although
    // label is a plain text field. x/y looks like a path but has no file behind it and is not in
    // the list. Paths come back without their extension.
    const auto found = SceneLoader::CollectResources("Scenes/S");
    EXPECT_EQ(found, (std::vector<std::string>{"Prefabs/Coin", "Textures/a"}));
}

}  // namespace
