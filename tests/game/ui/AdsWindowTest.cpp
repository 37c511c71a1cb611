/*
 * Checks the advert window between those who open it and the advert library. ShowAds picks a face
 * and remembers the opener; confirming leads through an advert to a reward, while closing without
 * confirming sends the representative away. The fakes record the calls they receive, so tests can
 * tell a reward from an exit. Without the library an advert counts as watched at once; UseSim puts
 * a simulated one in between, whose readiness and length then depend on stepped time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HudWorld.h"
#include "engine/core/Clock.h"
#include "engine/core/Messages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/EarningControl.h"
#include "game/economy/IAdsTipBox.h"
#include "game/economy/IconFlyControl.h"
#include "game/platform/SimSdk.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/AdsWindowControl.h"
#include "game/visitors/IAdsRepresentative.h"

using uitest::HudWorld;

namespace {

// Stand-ins for the visitor and the tip box that open the window.
class FakeRepresentative : public engine::Component, public IAdsRepresentative {
  public:
    // Each call is recorded and nothing else happens, so a test can also show that a call did not
    // come, or came just once.
    void WaitForOffer() override { ++waits; }
    void StartReward(int64_t value) override { rewards.push_back(value); }
    void Exit() override { ++exits; }
    int waits = 0;
    int exits = 0;
    std::vector<int64_t> rewards;
};

// Records the multiplier and not an amount: 1 from the plain button, 2 from the doubled one.
class FakeTipBox : public engine::Component, public IAdsTipBox {
  public:
    void GetRewarded(int multiplier) override { paid.push_back(multiplier); }
    std::vector<int> paid;
};

class AdsWindowTest : public ::testing::Test {
  protected:
    // The interface has to be built before its window can be looked up. The fakes are components
    // of engine objects, so the fixture's raw pointers do not own them.
    void SetUp() override {
        hud.Build();
        ads = &hud.Window<AdsWindowControl>("p_ads");
        representative =
            engine::GameObject::Create("yiyaodaibiao")->AddComponent<FakeRepresentative>();
        tipBox = engine::GameObject::Create("tipBox")->AddComponent<FakeTipBox>();
    }
    // The publisher's library of --sdk sim, in use, with adverts ready after a second.
    SimSdk& UseSim() {
        SimSdkConfig config;
        config.advertReadySeconds = 1;
        config.switches = {{"incentive_ad_2", true}};
        auto sim = std::make_unique<SimSdk>(config, ::testing::TempDir());
        // Taken before the move, which empties the unique_ptr. The object itself stays where it
        // is, now held by PlatformSdk, so the reference remains good while it is installed.
        SimSdk& ref = *sim;
        PlatformSdk::Install(std::move(sim));
        // Changes one field of a copy of the current settings, so the rest stay as the world set
        // them up.
        GameSettings settings = DataManager::GameSettings();
        settings.isUseSdk = true;
        DataManager::UseGameSettings(settings);
        ref.RequestStartupFlags();  // as the boot does: the library starts its own runner
        return ref;
    }
    size_t Icons() const {
        // Counts the icons present at this moment, so the result depends on how many frames have
        // been stepped since the payment.
        return hud.hud->view_resDisplay->gameObject()
            .GetComponentsInChildren<IconFlyControl>()
            .size();
    }

    HudWorld hud;
    AdsWindowControl* ads = nullptr;
    FakeRepresentative* representative = nullptr;
    FakeTipBox* tipBox = nullptr;
};

TEST_F(AdsWindowTest, TheRepresentativeOffersFiftySevenAcornsAPrestigeUpTo400000) {
    struct Case {
        int64_t prestige;
        int64_t offer;
    };
    // 7017 x 57 = 399969 is the last product under the limit; 7018 would give 400026 and be cut to
    // 400000. Five thousand million does not fit in 32 bits, so the last case also checks that the
    // sum is done in a wider type.
    for (const Case c : {Case{0, 0}, Case{10, 570}, Case{7017, 399969}, Case{8000, 400000},
                         Case{5'000'000'000, 400000}}) {
        EXPECT_EQ(AdsWindowControl::RepresentativeOffer(c.prestige), c.offer) << c.prestige;
    }
}

TEST_F(AdsWindowTest, TheRepresentativesFaceStatesTheOfferAndHoldsTheVisitor) {
    BeanManager::Instance().AddPlayerPrestige(10);
    ads->ShowAds(AdsType::yiyaodaibiao, representative);
    EXPECT_TRUE(ads->view_yiyaodaibiao->activeSelf());
    EXPECT_FALSE(ads->view_qianxiangshuangbei->activeSelf());
    EXPECT_FALSE(ads->view_xuanchuan15->activeSelf());
    // The sentence is built from the window's own rewardedValue, so this checks the wording; the
    // amount is checked where the advert pays 570.
    EXPECT_EQ(ads->t_yiyaodaibiao_infor->text, "请问您是否愿意和我们合作?\n我会用" +
                                                   std::to_string(ads->rewardedValue) +
                                                   "个橡子作为答谢的.");
    EXPECT_EQ(ads->tempPageName, "money");
    EXPECT_EQ(representative->waits, 1);
    EXPECT_EQ(ads->characterYiYaoDaiBiao.get(), representative);
    EXPECT_EQ(ads->menuButton.get(), nullptr);
}

TEST_F(AdsWindowTest, TurningTheRepresentativeDownSendsItAway) {
    ads->ShowAds(AdsType::yiyaodaibiao, representative);
    // The window gets 0.3 s to open before the tap, and the same again to close before its state
    // is read.
    hud.world.StepSeconds(0.3);
    hud.Tap(*ads->gameObject().FindChild("bt_closeBack"));
    hud.world.StepSeconds(0.3);
    EXPECT_FALSE(ads->gameObject().activeSelf());
    EXPECT_EQ(representative->exits, 1);
    EXPECT_TRUE(representative->rewards.empty());
}

TEST_F(AdsWindowTest, TappingTheAdvertKeepsTheRepresentativeEvenWhenNoAdvertIsReady) {
    UseSim();  // adverts are not ready in the first second
    ads->ShowAds(AdsType::yiyaodaibiao, representative);
    // No time is stepped between UseSim and this call, so the one second until adverts are ready
    // has not passed.
    ads->click_confirm();
    const auto tips = hud.Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(hud.TipText(*tips[0]), "广告还没有准备好!");
    EXPECT_TRUE(ads->gameObject().activeSelf()) << "the window stays open";
    // The same closing sends the representative away when nothing was confirmed. Here the advert
    // had been asked for, so no exit may follow even though none was shown.
    ads->Close();
    EXPECT_EQ(representative->exits, 0);
}

TEST_F(AdsWindowTest, AWatchedAdvertPaysTheRepresentativesOfferAndCounts) {
    BeanManager::Instance().AddPlayerPrestige(10);
    ads->ShowAds(AdsType::yiyaodaibiao, representative);
    ads->click_confirm();  // without the library: watched at once
    // A prestige of 10 at 57 acorns each makes 570, paid once.
    EXPECT_EQ(representative->rewards, (std::vector<int64_t>{570}));
    EXPECT_EQ(representative->exits, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("userRVADS"), 1);
    EXPECT_EQ(RunState::Instance().ads.rewarded, 1);
    hud.world.StepSeconds(0.3);
    EXPECT_FALSE(ads->gameObject().activeSelf());
}

TEST_F(AdsWindowTest, TheTipFaceHidesItsPlainButtonForTwoSeconds) {
    BeanManager::Instance().SetTipBalance(345);
    ads->ShowAds(AdsType::qianxiangshuangbei, tipBox);
    EXPECT_TRUE(ads->view_qianxiangshuangbei->activeSelf());
    EXPECT_EQ(ads->t_qianxiangshuangbei_infor->text, "+345");
    EXPECT_EQ(ads->tempPageName, "tip");
    EXPECT_FALSE(ads->bt_shuangbeiZhishou->activeSelf());
    // 1.9 s lies just before the two-second mark and the 0.2 s after it just beyond, so the pair
    // pins the delay to between 1.9 and 2.1 s.
    hud.world.StepSeconds(1.9);
    EXPECT_FALSE(ads->bt_shuangbeiZhishou->activeSelf());
    hud.world.StepSeconds(0.2);
    EXPECT_TRUE(ads->bt_shuangbeiZhishou->activeSelf());

    hud.Tap(*ads->bt_shuangbeiZhishou);
    EXPECT_EQ(tipBox->paid, (std::vector<int>{1}));
    // Twelve frames are enough for the ten icons of a plain payment; the doubled one waits 22
    // frames for its twenty.
    hud.world.StepFrames(12);
    EXPECT_EQ(Icons(), 10u);
}

TEST_F(AdsWindowTest, TheTipBoxOpensItsFaceAndIsPaidThroughIt) {
    BeanManager& store = BeanManager::Instance();
    // Uses the real EarningControl in place of the fake. The stored tip, its timestamp and
    // view_tip are all set before the first frame, so the component starts with them in place.
    store.SetAdornStatus(700, 0);
    store.SetTipBalance(300);
    store.SetTipTimestamp(engine::Clock::Now());
    engine::GameObject* object = engine::GameObject::Create("adorn_700");
    engine::GameObject* bubble = engine::GameObject::Create("view_tip", object);
    auto* box = object->AddComponent<EarningControl>();
    box->view_tip = bubble;
    hud.world.Step();
    const int64_t wallet = store.GetPlayerSilver();

    // Taking the tip opens the window and pays nothing yet. The wallet grows by 300 and the
    // balance falls to 0 after the button on the face is tapped.
    box->Click_TakeEarning();
    ASSERT_TRUE(ads->gameObject().activeSelf());
    EXPECT_EQ(ads->adsType, AdsType::qianxiangshuangbei);
    EXPECT_EQ(ads->earningControl.get(), box);
    EXPECT_EQ(ads->t_qianxiangshuangbei_infor->text, "+300");
    hud.world.StepSeconds(2.1);
    hud.Tap(*ads->bt_shuangbeiZhishou);
    EXPECT_EQ(store.GetPlayerSilver(), wallet + 300);
    EXPECT_EQ(store.TipBalance(), 0);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(AdsWindowTest, TheDoubledTipPaysTwiceAndBurstsTwentyIcons) {
    ads->ShowAds(AdsType::qianxiangshuangbei, tipBox);
    hud.world.StepSeconds(0.3);
    hud.Tap(ads->bt_shuangbei->gameObject());
    EXPECT_EQ(tipBox->paid, (std::vector<int>{2}));
    hud.world.StepFrames(22);
    EXPECT_EQ(Icons(), 20u);
}

TEST_F(AdsWindowTest, TheRewardComesAfterTheSimulatedAdvertAlsoWhenTheWindowWasClosed) {
    UseSim();
    hud.world.StepSeconds(1.2);  // adverts ready
    ads->ShowAds(AdsType::yiyaodaibiao, representative);
    hud.world.StepFrames(3);  // the library says adverts may be offered
    engine::Button& button = *ads->bt_yiyaodaibiao;
    // The state is worked out when this is called, so the button is refreshed here after the
    // library has had its frames.
    AdsPlatform::SetAdButtonState(button, AdsPlatform::PAGE_MONEY);
    ASSERT_TRUE(button.gameObject().activeSelf());
    EXPECT_TRUE(button.IsInteractable());
    ads->click_confirm();
    // Closed straight after confirming, to show that the reward does not depend on the window
    // staying open.
    ads->Close();
    // Nothing is paid after 4.5 s and one reward is there after 5.5 s, so the simulated advert
    // ends between the two.
    hud.world.StepSeconds(4.5);
    EXPECT_TRUE(representative->rewards.empty()) << "the advert still plays";
    hud.world.StepSeconds(1);
    EXPECT_EQ(representative->rewards.size(), 1u);
    EXPECT_EQ(representative->exits, 0);
}

TEST_F(AdsWindowTest, AdvertButtonsHideUntilAdvertsAreOfferedAndGreyWhileNoneIsReady) {
    UseSim();
    // Set after the library is installed and before ShowAds, which is what hides the button on
    // this face.
    KorvuManager::isIncludeAd = false;  // on a device nothing is offered before the library's word
    ads->ShowAds(AdsType::xuanchuan15, nullptr);
    engine::Button& button = *ads->bt_xuanchuan15;
    EXPECT_FALSE(button.gameObject().activeSelf());

    KorvuManager::Instance().OnIncludeAd("True");
    // Two conditions are kept apart: the offer decides whether the button is visible, readiness
    // whether it can be pressed and has its colours. The call is repeated after each change
    // because nothing else here refreshes the button.
    AdsPlatform::SetAdButtonState(button, AdsPlatform::PAGE_ADVERTISE);
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_FALSE(button.IsInteractable()) << "no advert ready in the first second";
    EXPECT_TRUE(button.gameObject().GetComponent<engine::Image>()->grey);

    hud.world.StepSeconds(1.2);
    AdsPlatform::SetAdButtonState(button, AdsPlatform::PAGE_ADVERTISE);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_FALSE(button.gameObject().GetComponent<engine::Image>()->grey);
}

}  // namespace
