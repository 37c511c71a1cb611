#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/Employee.h"
#include "game/ui/IEmployeeRow.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// One row of the staff tab: the member's head and badge, its hiring price, its upgrade price
// with a mark while an upgrade can be bought, the seniority wait, or the rest dial while it
// rests. A tap opens the staff window.
class ItemEmployeeControl : public engine::Component, public IEmployeeRow {
  public:
    static constexpr float kBlinkSeconds = 1;

    engine::Ref<engine::Image> i_employeeIcon;
    engine::Ref<engine::Image> i_kindIcon;
    engine::Ref<engine::Text> t_name;
    engine::Ref<engine::GameObject> view_lock;
    engine::Ref<engine::Text> t_buyCost;
    engine::Ref<engine::GameObject> view_upgrade;
    engine::Ref<engine::GameObject> i_mark;
    engine::Ref<engine::GameObject> view_cd;
    engine::Ref<engine::Text> t_timerCd;
    engine::Ref<engine::Image> i_progressCd;
    engine::Ref<engine::Text> t_upgradeCost;
    engine::Ref<engine::GameObject> t_max;
    engine::Ref<engine::GameObject> view_timer;
    engine::Ref<engine::Image> i_timerFill;
    engine::Ref<engine::GameObject> trans_needle;
    std::vector<Employee> data;
    int groupId = 0;
    bool isUpdateCD = false;

    void SetData(const std::vector<Employee>& employee) override;
    void Refresh();
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void FindParts();
    void StartBlink();

    int hudModifyId_ = 0;
    engine::Tween blink_;  // the badge's blink while the row is shown
};
