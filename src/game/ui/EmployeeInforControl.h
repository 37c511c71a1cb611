#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/Employee.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

struct EmployeeBean;

// The staff window "p_employeeInfor": hires a staff member or raises it one level. After each
// upgrade the next waits for seniority (the level's UpdateTime), which an advert shortens; the
// window shows that wait and, while the member rests, the rest dial.
//
//   UIControl::GetWindow<EmployeeInforControl>("p_employeeInfor")->ShowWindow(levels, bean);
class EmployeeInforControl : public WindowBase {
  public:
    static constexpr const char* kLowAcornsTip = "橡子不足啦!";
    static constexpr const char* kWaitingTip = "资历不足!";
    static constexpr const char* kHiredTip = "成功雇佣了一个新员工!";

    engine::Ref<engine::Image> i_icon;
    std::vector<engine::Ref<engine::Image>> i_kind;  // with the name, with the rest timer
    engine::Ref<engine::Text> t_name;
    engine::Ref<engine::Text> t_description;
    engine::Ref<engine::Text> t_type0_value;
    engine::Ref<engine::Text> t_type0_valueUp;
    engine::Ref<engine::Text> t_type1_value;
    engine::Ref<engine::Text> t_type1_valueUp;
    engine::Ref<engine::GameObject> type_item0_up;
    engine::Ref<engine::GameObject> type_item1_up;
    engine::Ref<engine::Text> t_buzu;
    engine::Ref<engine::Button> bt_buy;
    engine::Ref<engine::Button> bt_upgrade;
    engine::Ref<engine::Button> bt_adBuzuZili;
    engine::Ref<engine::Text> t_buyCost;
    engine::Ref<engine::Text> t_upgradeCost;
    engine::Ref<engine::GameObject> view_ziliTimer;
    engine::Ref<engine::Text> t_ziliCD;
    engine::Ref<engine::Image> i_ziliProgress;
    engine::Ref<engine::GameObject> view_timer;
    engine::Ref<engine::Image> i_timerFill;
    engine::Ref<engine::GameObject> trans_needle;
    std::vector<Employee> data;
    int groupId = 0;
    bool isUpdateCD = false;
    std::string str_buzu = "橡子不足，还差";

    // The catalogue pictures of a staff group.
    static std::string HeadOf(int groupId);
    static std::string KindOf(int groupId);
    // A level's SkillDesc with {0}..{4} = SkillVal1..3, WorkTime, RestTime.
    static std::string SkillText(const Employee& row);

    void ShowWindow(const std::vector<Employee>& employee, const EmployeeBean& employeeBean);
    void Click_Buy();
    void Click_Upgrade();
    void Click_AdZili();
    void UpdateUI();

    void Initialize() override;
    void Update() override;

  private:
    void FindParts();
    void Pay();
    int Level() const;
};
