#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/config/Adorn.h"
#include "game/ui/RefusalTip.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct AdornBean;

// The facility window "p_sheshi": one level of a facility with its values, bought with acorns
// (or, when acorns are short and the prestige is high enough, with an advert for all the acorns
// the player has) or put into use. Putting a level into use closes every window; after a
// purchase (BuyFacilityLevel) the floor moves the camera to the facility and the HUD closes
// the windows.
//
//   UIControl::GetWindow<SheShiWindowControl>("p_sheshi")->ShowWindow(adorn, bean);
class SheShiWindowControl : public WindowBase {
  public:
    static constexpr int kValueRows = 6;
    static constexpr const char* kLowPrestigeTip = RefusalTip::kLowPrestige;
    static constexpr const char* kLowAcornsTip = RefusalTip::kLowAcorns;

    engine::Ref<engine::Image> i_icon;
    engine::Ref<engine::Text> t_name;
    engine::Ref<engine::Text> t_description;
    engine::Ref<engine::Text> t_tiaojian;
    engine::Ref<engine::Text> t_cost;
    engine::Ref<engine::Text> t_buzu;
    engine::Ref<engine::GameObject> item_tiaojian;
    engine::Ref<engine::Button> bt_buy;
    engine::Ref<engine::Button> bt_use;
    engine::Ref<engine::GameObject> bt_using;
    engine::Ref<engine::Button> bt_adsBuy;
    std::vector<engine::Ref<engine::GameObject>> item_type;
    std::vector<engine::Ref<engine::Text>> t_value;
    engine::Color prestigeColor;  // the template's colour of t_tiaojian, when the prestige is there
    std::string buySprite;        // the template's look of bt_buy, when the level can be bought
    Adorn data;
    int groupId = 0;
    std::string str_type5 = "提高生产效率{0}%";
    std::string str_buzu = "橡子不足，还差";

    // The largest shortfall the advert covers for this prestige: trunc(prestige / 2.2 * 100),
    // in single precision.
    static int64_t AdvertShortfallLimit(int64_t prestige);
    // The text of a value row for a level.
    std::string ValueText(int row, const Adorn& adorn) const;

    void ShowWindow(const Adorn& adorn, const AdornBean& adornBean);
    void Click_Buy();
    void Click_adsBuy();
    void Click_Use();
    void UpdateUI();

    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();
    bool Bought() const;
    // What a purchase does after the payment, for acorns and for an advert alike.
    void AfterPurchase();

    int hudModifyId_ = 0;
};
