/*
 * Runs the advert offer window: an opener calls ShowAds, which records the offer type and the
 * opener, shows one face and fills it in. A tap on the advert button copies the offer and starts
 * the advert; when the advert reports back, Reward pays through the copied opener and closes the
 * window. The tip face can also be taken without an advert, through click_receive. Initialize has
 * to run first, since it finds the parts, wires the buttons and sets the static hooks through
 * which the representative and the tip box open their faces.
 */
#include "game/ui/AdsWindowControl.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/NumberText.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actions/AdvertReward.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/EarningControl.h"
#include "game/economy/IAdsTipBox.h"
#include "game/framework/Utils.h"
#include "game/platform/AdsPlatform.h"
#include "game/platform/KorvuManager.h"
#include "game/save/BeanManager.h"
#include "game/ui/MenuButton.h"
#include "game/visitors/CharacterYiYaoDaiBiao.h"
#include "game/visitors/IAdsRepresentative.h"

REGISTER_COMPONENT(AdsWindowControl) {
    type.Field("view_yiyaodaibiao", &AdsWindowControl::view_yiyaodaibiao)
        .Field("view_qianxiangshuangbei", &AdsWindowControl::view_qianxiangshuangbei)
        .Field("view_xuanchuan15", &AdsWindowControl::view_xuanchuan15)
        .Field("t_yiyaodaibiao_infor", &AdsWindowControl::t_yiyaodaibiao_infor)
        .Field("t_qianxiangshuangbei_infor", &AdsWindowControl::t_qianxiangshuangbei_infor)
        .Field("bt_yiyaodaibiao", &AdsWindowControl::bt_yiyaodaibiao)
        .Field("bt_shuangbei", &AdsWindowControl::bt_shuangbei)
        .Field("bt_xuanchuan15", &AdsWindowControl::bt_xuanchuan15)
        .Field("bt_shuangbeiZhishou", &AdsWindowControl::bt_shuangbeiZhishou);
}

namespace {
constexpr const char* kShowReceive = "ShowReceive";

// Gives null both for an empty reference and for an opener of another kind, so callers need a
// single check.
IAdsRepresentative* AsRepresentative(const engine::Ref<engine::Component>& ref) {
    return dynamic_cast<IAdsRepresentative*>(ref.get());
}
IAdsTipBox* AsTipBox(const engine::Ref<engine::Component>& ref) {
    return dynamic_cast<IAdsTipBox*>(ref.get());
}

// Replaces the first occurrence only; a text without the field comes back unchanged.
std::string Replace(std::string text, const std::string& field, const std::string& value) {
    const size_t at = text.find(field);
    if (at != std::string::npos)
        text.replace(at, field.size(), value);
    return text;
}
}  // namespace

// The product is capped, not the prestige: 100 gives 5700, 7017 gives 399969, and 7018 would give
// 400026 and so yields 400000.
int64_t AdsWindowControl::RepresentativeOffer(int64_t prestige) {
    return std::min(prestige * kRepresentativeRate, kRepresentativeMax);
}

void AdsWindowControl::FindParts() {
    // The template names the faces' parts instead of referring to them.
    const engine::Transform* own = &transform();
    const auto object = [this](const char* path) { return gameObject().FindChild(path); };
    // Each lookup runs only for a reference that is still empty, so a part already assigned is
    // kept. A part that is not found stays empty, and the later code checks for that.
    if (!view_yiyaodaibiao)
        view_yiyaodaibiao = object("view_yiyaodaibiao");
    if (!view_qianxiangshuangbei)
        view_qianxiangshuangbei = object("view_qianxiangshuangbei");
    if (!view_xuanchuan15)
        view_xuanchuan15 = object("view_xuanchuan15");
    if (!t_yiyaodaibiao_infor)
        t_yiyaodaibiao_infor = Utils::Find<engine::Text>(own, "view_yiyaodaibiao/t_infor");
    if (!t_qianxiangshuangbei_infor)
        t_qianxiangshuangbei_infor =
            Utils::Find<engine::Text>(own, "view_qianxiangshuangbei/t_infor");
    if (!bt_yiyaodaibiao)
        bt_yiyaodaibiao = Utils::Find<engine::Button>(own, "view_yiyaodaibiao/bt_yiyaodaibiao");
    if (!bt_shuangbei)
        bt_shuangbei = Utils::Find<engine::Button>(own, "view_qianxiangshuangbei/bt_shuangbei");
    if (!bt_xuanchuan15)
        bt_xuanchuan15 = Utils::Find<engine::Button>(own, "view_xuanchuan15/bt_xuanchuan15");
    if (!bt_shuangbeiZhishou)
        bt_shuangbeiZhishou = object("view_qianxiangshuangbei/bt_shuangbeiZhishou");
}

void AdsWindowControl::Initialize() {
    FindParts();
    CharacterYiYaoDaiBiao::showOffer =
        [self = engine::Ref<AdsWindowControl>(this)](CharacterYiYaoDaiBiao& representative) {
            if (self)
                self->ShowAds(AdsType::yiyaodaibiao, &representative);
        };
    // The bridge is made now, so that the library's word on adverts finds it before the first
    // offer opens.
    KorvuManager::Instance();
    // The tip box on the floor opens its face through this hook; once the window is gone the
    // hook does nothing.
    EarningControl::openOffer = [self = engine::Ref<AdsWindowControl>(this)](EarningControl& box) {
        if (self)
            self->ShowAds(AdsType::qianxiangshuangbei, &box);
    };
    // All three advert buttons share one handler; which offer a tap accepts depends on adsType at
    // that moment, not on the button.
    for (engine::Button* button :
         {bt_yiyaodaibiao.get(), bt_shuangbei.get(), bt_xuanchuan15.get()}) {
        if (button == nullptr)
            continue;
        button->onClick.AddListener([self = engine::Ref<AdsWindowControl>(this)] {
            if (self)
                self->click_confirm();
        });
    }
    if (bt_shuangbeiZhishou) {
        if (auto* receive = bt_shuangbeiZhishou->GetComponent<engine::Button>()) {
            receive->onClick.AddListener([self = engine::Ref<AdsWindowControl>(this)] {
                if (self)
                    self->click_receive();
            });
        }
    }
}

void AdsWindowControl::ShowAds(AdsType type, engine::Component* opener) {
    // Cleared on each opening, because Close reads it to tell a declined offer from one whose
    // advert was started.
    isClickAds = false;
    adsType = type;
    // All faces go off first, so that the previous offer's face does not stay visible beside the
    // one Refresh turns on.
    for (const auto& view : {view_yiyaodaibiao, view_qianxiangshuangbei, view_xuanchuan15}) {
        if (view)
            view->SetActive(false);
    }
    // The casts sort the opener into the field for its kind and empty the others, which drops the
    // opener of an earlier offer. The two interface kinds are stored as plain components and cast
    // again when used.
    earningControl = dynamic_cast<IAdsTipBox*>(opener) != nullptr ? opener : nullptr;
    menuButton = dynamic_cast<MenuButton*>(opener);
    characterYiYaoDaiBiao = dynamic_cast<IAdsRepresentative*>(opener) != nullptr ? opener : nullptr;
    Show();
    Refresh();
}

// Null for a type without a face here, and also when the face's button was not found.
engine::Button* AdsWindowControl::AdvertButton() const {
    switch (adsType) {
        case AdsType::yiyaodaibiao:
            return bt_yiyaodaibiao.get();
        case AdsType::qianxiangshuangbei:
            return bt_shuangbei.get();
        case AdsType::xuanchuan15:
            return bt_xuanchuan15.get();
        default:
            return nullptr;
    }
}

void AdsWindowControl::Refresh() {
    engine::GameObject* face = nullptr;
    switch (adsType) {
        case AdsType::yiyaodaibiao:
            face = view_yiyaodaibiao.get();
            // The amount is fixed when the face opens and is the one paid later, even if the
            // prestige changes while the advert plays. The text shows it in short form, while the
            // payout uses the full number.
            rewardedValue = RepresentativeOffer(BeanManager::Instance().GetPlayerPrestige());
            if (t_yiyaodaibiao_infor)
                t_yiyaodaibiao_infor->SetText(Replace(LanguageMananger::Tr(str_0), "{0}",
                                                      MyTools::ShortNumber(rewardedValue)));
            if (IAdsRepresentative* representative = AsRepresentative(characterYiYaoDaiBiao))
                representative->WaitForOffer();
            tempPageName = AdsPlatform::PAGE_MONEY;
            break;
        case AdsType::qianxiangshuangbei:
            face = view_qianxiangshuangbei.get();
            if (t_qianxiangshuangbei_infor)
                t_qianxiangshuangbei_infor->SetText(
                    MyTools::PlusNumber(BeanManager::Instance().TipBalance()));
            tempPageName = AdsPlatform::PAGE_TIP;
            if (bt_shuangbeiZhishou) {
                bt_shuangbeiZhishou->SetActive(false);
                // A timer left from an earlier opening would reveal the button too soon: opened at
                // 0 s and again at 1.5 s, the old one would fire at 2 s, only half a second into
                // the new offer.
                CancelInvoke(kShowReceive);
                Invoke(kShowReceive, kReceiveDelay, [receive = bt_shuangbeiZhishou] {
                    if (receive)
                        receive->SetActive(true);
                });
            }
            break;
        case AdsType::xuanchuan15:
            face = view_xuanchuan15.get();
            tempPageName = AdsPlatform::PAGE_ADVERTISE;
            break;
        default:
            break;
    }
    if (face != nullptr)
        face->SetActive(true);
    // Has to follow the switch, which sets the page name for the current offer.
    if (engine::Button* button = AdvertButton())
        AdsPlatform::SetAdButtonState(*button, tempPageName);
}

void AdsWindowControl::click_confirm() {
    isClickAds = true;
    // The offer is copied before the advert starts, since ShowAds may overwrite these fields while
    // it plays. The callback then still pays the opener and the amount that were accepted.
    const Offer offer{adsType, rewardedValue, earningControl, menuButton, characterYiYaoDaiBiao};
    AdsPlatform::ShowRewardedAdvert(tempPageName,
                                    [self = engine::Ref<AdsWindowControl>(this), offer] {
                                        if (self)
                                            self->Reward(offer);
                                    });
}

void AdsWindowControl::Reward(const Offer& offer) {
    const bool doubledTip = offer.type == AdsType::qianxiangshuangbei;
    // The step holds the offer by reference, so it must run before Reward returns. Each case
    // checks its opener first, because it may be gone by the time the advert ends; then nothing is
    // paid through it.
    AdvertReward(offer.type, [&offer] {
        switch (offer.type) {
            case AdsType::xuanchuan15:
                if (offer.publicity)
                    offer.publicity->OnAdvertiseClickX15();
                break;
            case AdsType::qianxiangshuangbei:
                if (IAdsTipBox* tipBox = AsTipBox(offer.tipBox))
                    tipBox->GetRewarded(2);
                break;
            case AdsType::yiyaodaibiao:
                if (IAdsRepresentative* representative = AsRepresentative(offer.representative))
                    representative->StartReward(offer.value);
                break;
            default:
                break;
        }
    }).Run();
    // The burst belongs to the tip face alone and starts before Close, while that face is still
    // the one on show.
    if (doubledTip && CoinThrower::Instance)
        CoinThrower::Instance->CreateIconFly(FlyResType::silver, TipFacePoint(), true,
                                             kDoubledIcons);
    Close();
}

// Takes the tip once, without an advert: GetRewarded gets 1 here and 2 after an advert, and the
// burst has 10 icons instead of 20. For another offer type this only closes the window.
void AdsWindowControl::click_receive() {
    if (adsType == AdsType::qianxiangshuangbei) {
        if (IAdsTipBox* tipBox = AsTipBox(earningControl))
            tipBox->GetRewarded(1);
        if (CoinThrower::Instance)
            CoinThrower::Instance->CreateIconFly(FlyResType::silver, TipFacePoint(), true,
                                                 kPlainIcons);
    }
    Close();
}

void AdsWindowControl::OnDestroy() {
    // The hook is static and would otherwise outlast this window.
    CharacterYiYaoDaiBiao::showOffer = nullptr;
}

void AdsWindowControl::Close() {
    WindowBase::Close();
    // Closing without having tapped the advert button turns the representative away. After a tap
    // the flag stays set until the next ShowAds, so closing during the advert keeps the
    // representative there for the reward, and the Close at the end of Reward does not dismiss it
    // either.
    if (!isClickAds) {
        if (IAdsRepresentative* representative = AsRepresentative(characterYiYaoDaiBiao))
            representative->Exit();
    }
}

// Falls back to the zero point when the face or its RectTransform is missing, so the burst still
// plays, only from there.
engine::Vec3 AdsWindowControl::TipFacePoint() const {
    if (!view_qianxiangshuangbei)
        return {};
    auto* rect = view_qianxiangshuangbei->GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return {};
    const engine::Vec2 at = rect->canvasPosition();
    return {at.x, at.y, 0};
}
