/*
 * Runs the tip box component in a simulated world and checks what it credits at start, after a
 * minute of play and on payout, along with its bubble, animation and taps. One fixture builds a
 * bare box on small tables; the other takes the box out of the hospital floor prefab. Balance,
 * timestamp and wallet live in BeanManager, so a test sets them before the box starts, because
 * starting is what credits the time away. A tap that is accepted reaches the static openOffer
 * hook, which both fixtures point at their own list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TipTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/economy/EarningControl.h"
#include "game/floor/FloorWorld.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

using engine::TimeSpan;

// Pairs of (group, position). The rate is 4 from the box plus 3 and 5 from group 100, so 12 a
// minute; the box's first level alone gives the capacity of 500.
const std::vector<std::pair<int, int>> kRate12Capacity500 = {{700, 0}, {100, 1}, {100, 2}};
// The box's second level has no rate of its own: the rate stays 12 while the capacity becomes 500
// + 4500 = 5000.
const std::vector<std::pair<int, int>> kRate12Capacity5000 = {
    {700, 0}, {700, 1}, {100, 1}, {100, 2}};

class EarningControlTest : public ::testing::Test {
  protected:
    // Tables and store are in place before a box exists, so a box starts against the small tables
    // that the constants above are worked out from.
    void SetUp() override {
        EarningControl::openOffer = [this](EarningControl& box) { offers.push_back(&box); };
        DataManager::Create(testkit::SourceOf(tiptest::TipTables()));
        BeanManager::Create();
        camera = world.MakeCamera();
    }
    // The hook is static and its lambda holds this fixture's address, so it must not outlive the
    // test.
    void TearDown() override { EarningControl::openOffer = nullptr; }

    static BeanManager& Store() { return BeanManager::Instance(); }
    // Purchases add up within a test: a second call keeps what the first one bought.
    static void Buy(const std::vector<std::pair<int, int>>& levels) {
        for (const auto& [group, position] : levels)
            Store().SetAdornStatus(group, position);
    }
    // The box as it was left when the game was closed `away` ago.
    static void LeftWith(int balance, TimeSpan away) {
        // Call this before Open, since the box reads both values when it starts. A negative `away`
        // puts the timestamp in the future, as if the clock had been set back.
        Store().SetTipBalance(balance);
        Store().SetTipTimestamp(engine::Clock::Now() - away);
    }
    // The box as the hospital scene places it, started.
    EarningControl* Open() {
        // The collider spans y from -0.1 to 2.3 and x from -1.1 to 1.1 around the box's position,
        // which is the area TapBox has to hit. The bubble begins hidden, so a test that sees it
        // shown knows the box did it.
        engine::GameObject* object = engine::GameObject::Create("adorn_700");
        auto* button = object->AddComponent<engine::BoxCollider2D>();
        button->size = {2.2f, 2.4f};
        button->offset = {0, 1.1f};
        engine::GameObject* bubble = engine::GameObject::Create("view_tip", object);
        bubble->transform().SetLocalPosition({0, 1.6f, 0});
        bubble->SetActive(false);
        engine::GameObject* text = engine::GameObject::Create("t_tip", bubble);
        auto* box = object->AddComponent<EarningControl>();
        box->view_tip = bubble;
        box->t_tip = text->AddComponent<engine::TextMesh>();
        // The bubble and its label are assigned by now; this frame starts the box, so the offline
        // credit is already booked when Open returns.
        world.Step();
        return box;
    }
    // One unit above the box's position lies well inside the collider set up in Open.
    void TapBox(const EarningControl& box) {
        world.Tap(
            FloorWorld::ScreenOf(*camera, box.transform().position() + engine::Vec3{0, 1, 0}));
    }
    static bool Shown(const EarningControl& box) { return box.view_tip->activeSelf(); }
    static std::string Text(const EarningControl& box) { return box.t_tip->text; }
    static float BubbleScale(const EarningControl& box) {
        return box.view_tip->transform().localScale().x;
    }
    // The bubble's largest scale over the next `seconds`.
    float LargestBubbleScale(const EarningControl& box, double seconds) {
        // Samples at 60 frames a second, so 0.25 s is 15 frames. The world moves on while
        // sampling, and that time counts towards the box's next minute.
        float largest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Step();
            largest = std::max(largest, BubbleScale(box));
        }
        return largest;
    }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    // Boxes in the order they asked for an offer; a test that opens several boxes clears it
    // between them.
    std::vector<EarningControl*> offers;
};

// Both ways of earning get their chance here, three hours away and then two full minutes within
// 130 s, and neither may add anything while the capacity is 0.
TEST_F(EarningControlTest, ABoxNotBoughtGainsNothingHidesItsBubbleAndIgnoresTaps) {
    LeftWith(0, TimeSpan(3, 0, 0));
    EarningControl* box = Open();
    world.StepSeconds(130);
    EXPECT_EQ(Store().TipBalance(), 0);
    EXPECT_FALSE(Shown(*box));
    EXPECT_FALSE(box->bt_tip->enabled()) << "nothing is drawn to tap";
    TapBox(*box);
    // Calling the handler directly goes past the disabled button, so this shows that the handler
    // itself refuses.
    box->Click_TakeEarning();
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(world.audio->Count("ui_click"), 0);
    EXPECT_EQ(RunState::Instance().tipBox.credited_offline +
                  RunState::Instance().tipBox.credited_per_minute,
              0);
}

// Part minutes are dropped and the sum is cut at the capacity: 50 min 40 s gives 50 * 12 = 600,
// held to 500, and 10 min 59 s gives 10 * 12 = 120. Negative time away leaves the balance of 100
// as it was.
TEST_F(EarningControlTest, EachStartCreditsTheWholeMinutesAwayUpToTheCapacity) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bought;
        int balance;
        TimeSpan away;
        int expected;
    };
    // The order matters because purchases last across cases: with a 5000 case first, the 500 case
    // would run with the larger box.
    const Case cases[] = {
        {"50 min 40 s at 12 into 500", kRate12Capacity500, 0, TimeSpan(0, 50, 40), 500},
        {"10 min 59 s at 12 into 5000", kRate12Capacity5000, 0, TimeSpan(0, 10, 59), 120},
        {"the clock set back an hour", kRate12Capacity5000, 100, TimeSpan(-1, 0, 0), 100},
    };
    for (const Case& c : cases) {
        Buy(c.bought);
        LeftWith(c.balance, c.away);
        // The counters would otherwise carry the credit of the case before.
        RunState::Instance().tipBox = {};
        EarningControl* box = Open();
        EXPECT_EQ(Store().TipBalance(), c.expected) << c.what;
        // Equality holds because no frame has run since the start. In the set back case it also
        // shows that a timestamp in the future is pulled back to the present.
        EXPECT_EQ(Store().TipTimestamp(), engine::Clock::Now()) << c.what;
        EXPECT_TRUE(Shown(*box)) << c.what;
        EXPECT_EQ(Text(*box), std::to_string(c.expected)) << c.what;
        EXPECT_FALSE(box->IsPulsing()) << c.what << ": only a minute's gain finds it full";
        EXPECT_EQ(RunState::Instance().tipBox.credited_offline, c.expected - c.balance) << c.what;
        // Removes this box before the next one opens, so that two boxes don't credit the same
        // store.
        engine::Destroy(&box->gameObject());
        world.Step();
    }
}

TEST_F(EarningControlTest, AFullBoxPulsesFromTheFirstMinuteOnUntilItIsEmptied) {
    Buy(kRate12Capacity500);
    LeftWith(0, TimeSpan(0, 50, 40));
    EarningControl* box = Open();
    // The box is at 500 from the start, yet its scale must stay at 1 until a minute's gain finds
    // no room.
    EXPECT_FLOAT_EQ(LargestBubbleScale(*box, 59.5), 1.0f);

    // 59.5 s and 0.6 s together pass the first minute mark.
    world.StepSeconds(0.6);
    EXPECT_EQ(Store().TipBalance(), 500);
    EXPECT_TRUE(box->IsPulsing());
    // The peak has to come near 1.2 without passing it; the small extra allows for float rounding.
    const float largest = LargestBubbleScale(*box, 2.5);
    EXPECT_GT(largest, 1.15f);
    EXPECT_LE(largest, 1.2f + 1e-4f);
    EXPECT_EQ(Text(*box), "500");
    // The 12 of that minute had no room at all, so none of it counts as credited.
    EXPECT_EQ(RunState::Instance().tipBox.credited_per_minute, 0);

    // No frame runs between the payout and the checks, so pulse, bubble and scale must all be
    // reset within the call.
    box->GetRewarded(1);
    EXPECT_FALSE(box->IsPulsing());
    EXPECT_FALSE(Shown(*box));
    EXPECT_FLOAT_EQ(BubbleScale(*box), 1.0f);
}

TEST_F(EarningControlTest, EveryMinuteOfPlayAddsTheRateWithAPopAndACount) {
    Buy(kRate12Capacity5000);
    LeftWith(0, TimeSpan());
    EarningControl* box = Open();
    EXPECT_FALSE(Shown(*box)) << "an empty box shows no bubble";

    // Stops just short of the minute, so that the tick falls inside the 15 frames sampled next.
    world.StepSeconds(59.9);
    EXPECT_EQ(Store().TipBalance(), 0);
    const engine::DateTime beforeTick = engine::Clock::Now();
    const float pop = LargestBubbleScale(*box, 0.25);
    EXPECT_EQ(Store().TipBalance(), 12);
    EXPECT_GE(Store().TipTimestamp(), beforeTick);
    EXPECT_TRUE(Shown(*box));
    EXPECT_GT(pop, 1.05f);
    EXPECT_LE(pop, 1.1f + 1e-4f);
    // Time for the number to finish counting up to 12 and for the pop to settle back to 1.
    world.StepSeconds(0.3);
    EXPECT_EQ(Text(*box), "12");
    EXPECT_FLOAT_EQ(BubbleScale(*box), 1.0f);
    EXPECT_FALSE(box->IsPulsing());

    // Carries play past the second minute mark: 12 + 12 = 24.
    world.StepSeconds(60);
    EXPECT_EQ(Store().TipBalance(), 24);
    EXPECT_EQ(RunState::Instance().tipBox.credited_per_minute, 24);
    EXPECT_EQ(RunState::Instance().tipBox.credited_offline, 0);
}

TEST_F(EarningControlTest, TappingOpensTheOfferAndEachPayoutEmptiesTheBox) {
    Buy(kRate12Capacity500);
    for (const int multiple : {1, 2}) {
        // No time away, so the start adds nothing and the payout is worked out from exactly 300.
        LeftWith(300, TimeSpan());
        EarningControl* box = Open();
        const int64_t wallet = Store().GetPlayerSilver();
        offers.clear();
        TapBox(*box);
        ASSERT_EQ(offers.size(), 1u) << multiple;
        EXPECT_EQ(offers[0], box);
        // The pop shows in the scale once a frame has run after the tap.
        world.Step();
        EXPECT_GT(box->transform().localScale().x, 1.0f) << "the box pops";

        box->GetRewarded(multiple);
        EXPECT_EQ(Store().GetPlayerSilver(), wallet + 300 * multiple);
        EXPECT_EQ(Store().TipBalance(), 0);
        EXPECT_FALSE(Shown(*box));
        // The list still holds the first tap's entry, so a size of 1 means this second tap added
        // none.
        TapBox(*box);
        EXPECT_EQ(offers.size(), 1u) << "an empty box opens nothing";
        engine::Destroy(&box->gameObject());
        world.Step();
    }
    // One click sound for the accepted tap of either pass; the taps on the emptied box are silent.
    // Paid adds up to 300 * 1 + 300 * 2 = 900.
    EXPECT_EQ(world.audio->Count("ui_click"), 2);
    EXPECT_EQ(tiptest::NotifyCount("ShouQian"), 0);
    EXPECT_EQ(RunState::Instance().tipBox.paid, 900);
    EXPECT_EQ(RunState::Instance().tipBox.doubled, 1);
}

// The box in the hospital scene, on the shipped tables.
class HospitalTipBoxTest : public ::testing::Test {
  protected:
    // The frames let the prefab start before its parts are looked up. A failed ASSERT here makes
    // gtest skip the test body, so the body can use object and box without checking them.
    void SetUp() override {
        EarningControl::openOffer = [this](EarningControl& opened) { offers.push_back(&opened); };
        camera = world.MakeCamera();
        floor = engine::Instantiate("Prefabs/HospitalFloor");
        world.StepFrames(3);
        object = floor->FindChild("Adorns/adorn_700");
        ASSERT_NE(object, nullptr);
        box = object->GetComponent<EarningControl>();
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { EarningControl::openOffer = nullptr; }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    engine::GameObject* floor = nullptr;
    engine::GameObject* object = nullptr;
    EarningControl* box = nullptr;
    std::vector<EarningControl*> offers;
};

// Ownership switches the obstacle child and the button, while the box's own object stays active
// throughout. The purchase is made with the scene already running, so the box must notice it
// without being started again.
TEST_F(HospitalTipBoxTest, TheBoxIsBoughtDrawnAndTappedThroughItsBubble) {
    engine::GameObject* obstacle = object->FindChild("A*Collider");
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(object->activeSelf()) << "its button is not its obstacle";
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_FALSE(box->bt_tip->enabled());
    EXPECT_FALSE(box->view_tip->activeSelf());

    BeanManager::Instance().SetAdornStatus(700, 0);
    world.StepSeconds(60.5);  // a minute and the count
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(obstacle->activeSelf());
    EXPECT_TRUE(box->bt_tip->enabled());
    const int balance = BeanManager::Instance().TipBalance();
    // One minute has passed since the purchase and the box was empty, so the balance is exactly
    // one rate.
    EXPECT_EQ(balance, box->GetTipEaringRate());
    EXPECT_GT(balance, 0);
    ASSERT_TRUE(box->view_tip->activeSelf());
    EXPECT_EQ(box->t_tip->text, std::to_string(balance));
    EXPECT_EQ(box->GetMaxTip(), 2000);

    // Aims at the bubble instead of the box's body, so the area that takes taps must reach up to
    // the bubble.
    world.Tap(FloorWorld::ScreenOf(*camera, box->view_tip->transform().position()));
    EXPECT_EQ(offers, std::vector<EarningControl*>{box});
}

}  // namespace
