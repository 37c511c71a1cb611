#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/platform/AdsType.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Text;
}  // namespace engine

class MenuButton;

// The advert offer window "p_ads" with one face per offer: the pharmaceutical representative's
// acorns, the tip box paid twice over, the long publicity run. The opener is kept so that the
// reward is paid back through it, also when the window was closed while the advert played.
//
//   UIControl::GetWindow<AdsWindowControl>("p_ads")->ShowAds(AdsType::xuanchuan15, menuButton);
class AdsWindowControl : public WindowBase {
  public:
    static constexpr int64_t kRepresentativeRate = 57;  // acorns per prestige
    static constexpr int64_t kRepresentativeMax = 400000;
    static constexpr float kReceiveDelay = 2;  // the take-without-advert button waits
    static constexpr int kDoubledIcons = 20;
    static constexpr int kPlainIcons = 10;

    std::string str_0 = "请问您是否愿意和我们合作?\n我会用{0}个橡子作为答谢的.";
    AdsType adsType = AdsType::yiyaodaibiao;
    engine::Ref<engine::GameObject> view_yiyaodaibiao;
    engine::Ref<engine::GameObject> view_qianxiangshuangbei;
    engine::Ref<engine::GameObject> view_xuanchuan15;
    engine::Ref<engine::Text> t_yiyaodaibiao_infor;
    engine::Ref<engine::Text> t_qianxiangshuangbei_infor;
    engine::Ref<engine::Button> bt_yiyaodaibiao;
    engine::Ref<engine::Button> bt_shuangbei;
    engine::Ref<engine::Button> bt_xuanchuan15;
    engine::Ref<engine::GameObject> bt_shuangbeiZhishou;
    int64_t rewardedValue = 0;
    // The opener: a tip box (IAdsTipBox), a publicity button, a representative
    // (IAdsRepresentative); the other two are none.
    engine::Ref<engine::Component> earningControl;
    engine::Ref<MenuButton> menuButton;
    engine::Ref<engine::Component> characterYiYaoDaiBiao;
    bool isClickAds = false;
    std::string tempPageName;

    // The representative's offer for a prestige: 57 acorns each, at most 400000.
    static int64_t RepresentativeOffer(int64_t prestige);

    void ShowAds(AdsType type, engine::Component* opener);
    void click_confirm();
    void click_receive();

    void Initialize() override;
    void Close() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void Refresh();
    engine::Button* AdvertButton() const;
    // The reward step of the face that was shown when its advert button was tapped.
    struct Offer {
        AdsType type;
        int64_t value;
        engine::Ref<engine::Component> tipBox;
        engine::Ref<MenuButton> publicity;
        engine::Ref<engine::Component> representative;
    };
    void Reward(const Offer& offer);
    // The tip face's position on the HUD canvas, where reward bursts start.
    engine::Vec3 TipFacePoint() const;
};
