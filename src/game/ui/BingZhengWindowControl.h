#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/Illness.h"
#include "game/ui/RefusalTip.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct IllnessBean;

// The illness window "p_bingzhengInfor": learns an illness (level 0 to 1) or raises it one
// level, for acorns and with enough prestige.
//
//   UIControl::GetWindow<BingZhengWindowControl>("p_bingzhengInfor")->ShowWindow(levels, bean);
class BingZhengWindowControl : public WindowBase {
  public:
    static constexpr const char* kLowPrestigeTip = RefusalTip::kLowPrestige;
    static constexpr const char* kLowAcornsTip = RefusalTip::kLowAcorns;
    static constexpr const char* kLearnedTip = "学会了一个新的病症!";

    engine::Ref<engine::Image> i_icon;
    engine::Ref<engine::Text> t_illName;
    engine::Ref<engine::Text> t_illInfor;
    engine::Ref<engine::Text> t_zhizuoInfor;
    engine::Ref<engine::Text> t_shouru;
    engine::Ref<engine::Text> t_shouruNext;
    engine::Ref<engine::GameObject> item_shengji;
    engine::Ref<engine::Text> t_tiaojian;
    engine::Ref<engine::GameObject> item_tiaojian;
    engine::Ref<engine::Text> t_cost;
    engine::Ref<engine::Text> t_bz;
    engine::Ref<engine::Button> bt_buy;
    engine::Ref<engine::GameObject> t_buy;
    engine::Ref<engine::GameObject> t_upgrade;
    std::vector<Illness> data;
    int groupId = 0;
    std::string str = "制作一份药需要{0}秒";
    std::string str_buzu = "橡子不足，还差";

    // The catalogue picture of an illness group.
    static std::string IconOf(int groupId);

    void ShowWindow(const std::vector<Illness>& illness, const IllnessBean& illnessBean);
    void Click_Buy();
    void UpdateUI();

    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();
    // The learned level, kept inside the table's levels.
    int Level() const;

    int hudModifyId_ = 0;
};
