/*
 * Shows a staff member's current level, offers hiring or the next upgrade, and animates its two
 * timers. ShowWindow stores the level rows and group id, then draws and opens; UpdateUI reads
 * level, silver and work state from BeanManager and picks which buttons, badges and timers are
 * visible. Both purchase buttons end in Pay, which runs BuyStaffLevel and redraws. Between
 * redraws, Update passes the parts to EmployeeTimers::Step each frame and calls UpdateUI when a
 * wait has just ended, so that the upgrade button can take the advert's place.
 */
#include "game/ui/EmployeeInforControl.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/AdvertReward.h"
#include "game/actions/BuyStaffLevel.h"
#include "game/boot/FrameworkInit.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/GameManager.h"
#include "game/framework/GameRes.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/platform/AdsPlatform.h"
#include "game/save/BeanManager.h"
#include "game/ui/EmployeeTimers.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(EmployeeInforControl) {
    type.Field("str_buzu", &EmployeeInforControl::str_buzu);
}

namespace {
// A skill value as the tables mean it: whole numbers without a fraction.
std::string Number(float value) {
    // std::to_string writes six decimals, so 2.5 becomes "2.500000" and is trimmed to "2.5". Whole
    // values leave before that: 3 would otherwise be trimmed to "3." with the point left on.
    if (std::floor(value) == value)
        return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}
}  // namespace

std::string EmployeeInforControl::HeadOf(int groupId) {
    // Integer division makes a zero-based index: group 200 gives 1, as does 250. KindOf uses the
    // same index in another sprite set.
    return GameRes::Instance().GetSpriteByIndex(groupId / 100 - 1, GameRes::ResType::EmployeeHeads);
}

std::string EmployeeInforControl::KindOf(int groupId) {
    return GameRes::Instance().GetSpriteByIndex(groupId / 100 - 1, GameRes::ResType::EmployeeKind);
}

std::string EmployeeInforControl::SkillText(const Employee& row) {
    const std::string values[] = {Number(row.SkillVal1), Number(row.SkillVal2),
                                  Number(row.SkillVal3), std::to_string(row.WorkTime),
                                  std::to_string(row.RestTime)};
    std::string text = row.SkillDesc;
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Replaces each occurrence of a mark and resumes the search after the inserted value, so
        // inserted text is not searched again for the same mark. With SkillVal1 = 5, "+{0}%"
        // becomes "+5%"; marks above {4} stay as they are.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

void EmployeeInforControl::FindParts() {
    // The lookup runs once, with t_name as its marker; Initialize hooks the clicks separately, so
    // repeated calls here do not add listeners.
    if (t_name)
        return;
    const engine::GameObject& root = gameObject();
    i_icon = &UiParts::Get<engine::Image>(root, "i_back/i_iconBack/i_icon");
    i_kind = {&UiParts::Get<engine::Image>(root, "i_back/i_kind0"),
              &UiParts::Get<engine::Image>(root, "i_back/i_kind1")};
    t_name = &UiParts::Get<engine::Text>(root, "i_back/i_title/t_name");
    t_description = &UiParts::Get<engine::Text>(root, "i_back/t_description");
    t_type0_value = &UiParts::Get<engine::Text>(root, "i_back/type_item0/t_type0_value");
    type_item0_up = &UiParts::Child(root, "i_back/type_item0/type_item0_up");
    t_type0_valueUp =
        &UiParts::Get<engine::Text>(root, "i_back/type_item0/type_item0_up/t_type0_valueUp");
    t_type1_value = &UiParts::Get<engine::Text>(root, "i_back/type_item1/t_type1_value");
    type_item1_up = &UiParts::Child(root, "i_back/type_item1_up");
    t_type1_valueUp = &UiParts::Get<engine::Text>(root, "i_back/type_item1_up/t_type1_valueUp");
    t_buzu = &UiParts::Get<engine::Text>(root, "i_back/t_buzu");
    bt_buy = &UiParts::Get<engine::Button>(root, "i_back/bt_buy");
    t_buyCost = &UiParts::Get<engine::Text>(root, "i_back/bt_buy/t_buyCost");
    bt_upgrade = &UiParts::Get<engine::Button>(root, "i_back/bt_upgrade");
    t_upgradeCost = &UiParts::Get<engine::Text>(root, "i_back/bt_upgrade/t_upgradeCost");
    bt_adBuzuZili = &UiParts::Get<engine::Button>(root, "i_back/bt_adBuzuZili");
    view_ziliTimer = &UiParts::Child(root, "i_back/view_ziliTimer");
    t_ziliCD = &UiParts::Get<engine::Text>(root, "i_back/view_ziliTimer/t_ziliCD");
    i_ziliProgress =
        &UiParts::Get<engine::Image>(root, "i_back/view_ziliTimer/i_ziliBack/i_ziliProgress");
    view_timer = &UiParts::Child(root, "i_back/view_timer");
    i_timerFill = &UiParts::Get<engine::Image>(root, "i_back/view_timer/view_dial/i_timerFill");
    trans_needle = &UiParts::Child(root, "i_back/view_timer/view_dial/trans_needle");
}

void EmployeeInforControl::Initialize() {
    FindParts();
    const engine::Ref<EmployeeInforControl> self(this);
    UiParts::OnClick(*bt_buy, self, &EmployeeInforControl::Click_Buy);
    UiParts::OnClick(*bt_upgrade, self, &EmployeeInforControl::Click_Upgrade);
    UiParts::OnClick(*bt_adBuzuZili, self, &EmployeeInforControl::Click_AdZili);
}

void EmployeeInforControl::ShowWindow(const std::vector<Employee>& employee,
                                      const EmployeeBean& employeeBean) {
    FindParts();
    data = employee;
    groupId = employeeBean.groupId;
    // A flag left over from the staff member shown before would make Update see a wait just ended
    // for this one.
    isUpdateCD = false;
    if (!data.empty()) {
        t_name->SetText(data.front().Name);
        t_description->SetText(data.front().Description);
    }
    i_icon->SetSprite(HeadOf(groupId));
    for (const auto& badge : i_kind) {
        badge->SetSprite(KindOf(groupId));
        badge->SetNativeSize();
    }
    UpdateUI();
    Show();
}

int EmployeeInforControl::Level() const {
    const int lv = BeanManager::Instance().GetEmployeeLv(groupId);
    // Needs non-empty data, since an upper bound of -1 would break std::clamp. A stored level
    // beyond the table is read as the last row, so data[lv] stays in range.
    return std::clamp(lv, 0, static_cast<int>(data.size()) - 1);
}

void EmployeeInforControl::UpdateUI() {
    if (data.empty())
        return;
    FindParts();
    const BeanManager& beans = BeanManager::Instance();
    const int lv = Level();
    const int n = static_cast<int>(data.size());
    const Employee& row = data[static_cast<size_t>(lv)];
    const bool more = lv < n - 1;
    t_type0_value->SetText("+" + std::to_string(row.PrestigeAddition));
    t_type1_value->SetText(SkillText(row));

    // Everything optional is hidden first, and the branches below show what applies, so an early
    // return leaves no stale button or timer.
    UiParts::SetShown(bt_buy, false);
    UiParts::SetShown(bt_upgrade, false);
    UiParts::SetShown(bt_adBuzuZili, false);
    UiParts::SetShown(view_timer.get(), false);
    UiParts::SetShown(view_ziliTimer.get(), false);
    UiParts::SetShown(&t_buzu->gameObject(), false);

    const int64_t silver = beans.GetPlayerSilver();
    if (more && silver < row.UpdateCost) {
        t_buzu->SetText(str_buzu + MyTools::GroupedNumber(row.UpdateCost - silver));
        UiParts::SetShown(&t_buzu->gameObject(), true);
    }
    UiParts::SetShown(type_item0_up.get(), lv > 0 && more);
    UiParts::SetShown(type_item1_up.get(), lv > 0 && more);
    // Not hired yet: row 0 holds the hiring price. This returns before the work state and the
    // seniority wait, which matter only from level 1 on.
    if (lv == 0) {
        UiParts::SetShown(&i_kind.front()->gameObject(), true);
        UiParts::SetShown(&i_kind.back()->gameObject(), false);
        UiParts::SetShown(bt_buy, true);
        t_buyCost->SetText(MyTools::ShortNumber(row.UpdateCost));
        return;
    }
    // The dial and the kind badges exclude each other: in state 0 the dial replaces both badges,
    // in other states both badges show.
    const bool resting = beans.GetEmployeeState(groupId) == 0;
    UiParts::SetShown(view_timer.get(), resting);
    UiParts::SetShown(&i_kind.front()->gameObject(), !resting);
    UiParts::SetShown(&i_kind.back()->gameObject(), !resting);
    // At the last level neither the upgrade button nor the advert is shown, and stopping here also
    // keeps lv + 1 below inside the rows. With 4 rows, level 3 stops and level 2 reads row 3.
    if (!more)
        return;
    t_upgradeCost->SetText(MyTools::ShortNumber(row.UpdateCost));
    // While the seniority wait runs, its timer and the advert stand where the upgrade was.
    if (BuyStaffLevel::WaitLeft(groupId, engine::Clock::Now()) > 0) {
        UiParts::SetShown(bt_adBuzuZili, true);
        UiParts::SetShown(view_ziliTimer.get(), true);
        AdsPlatform::SetAdButtonState(*bt_adBuzuZili, AdsPlatform::PAGE_RECORD);
    } else {
        UiParts::SetShown(bt_upgrade, true);
    }
    const Employee& next = data[static_cast<size_t>(lv) + 1];
    t_type0_valueUp->SetText("+" + std::to_string(next.PrestigeAddition));
    t_type1_valueUp->SetText(SkillText(next));
}

void EmployeeInforControl::Click_Buy() {
    Pay();
}

void EmployeeInforControl::Click_Upgrade() {
    // Checks the wait again at the tap, because the visible buttons date from the last redraw.
    if (BuyStaffLevel::WaitLeft(groupId, engine::Clock::Now()) > 0) {
        UIControl::ShowTips(kWaitingTip);
        return;
    }
    Pay();
}

void EmployeeInforControl::Pay() {
    if (data.empty())
        return;
    // Read before Run, because a successful purchase raises the level and a hire would no longer
    // look like one.
    const bool hiring = Level() == 0;
    BuyStaffLevel buy(groupId);
    const int prestige = buy.Prestige();
    const Refusal refused = buy.Run();
    if (refused == Refusal::lowAcorns) {
        UIControl::ShowTips(kLowAcornsTip);
        return;
    }
    if (refused == Refusal::waiting) {
        UIControl::ShowTips(kWaitingTip);
        return;
    }
    if (refused != Refusal::none)
        return;
    if (prestige > 0 && CoinThrower::Instance) {
        CoinThrower::Instance->CreateIconFly(FlyResType::prestige, UiParts::CanvasPoint(*bt_buy),
                                             true, prestige);
    }
    if (hiring) {
        // The player is shown the new member: every window closes over its screen.
        UIControl::ShowTips(kHiredTip);
        if (GameManager::Instance)
            GameManager::Instance->SetCameraPos(data.front().Region);
        FrameworkInit::CloseAllWindows();
    }
    UpdateUI();
}

void EmployeeInforControl::Click_AdZili() {
    // The group is copied because the window may show another staff member, or be gone, when the
    // advert ends. The shortening then still goes to the member it was watched for, and the redraw
    // happens only if that one is still shown.
    const int group = groupId;
    const engine::Ref<EmployeeInforControl> self(this);
    AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_RECORD, [self, group] {
        AdvertReward(AdsType::zili, [group] { ShortenStaffWait(group).Run(); }).Run();
        if (self && self->groupId == group)
            self->UpdateUI();
    });
}

void EmployeeInforControl::Update() {
    if (data.empty() || groupId == 0)
        return;
    const EmployeeBean& bean = BeanManager::Instance().GetEmployeeBean(groupId);
    // The badge given to the timers is the back one, which Step hides during rest; the front badge
    // changes only in UpdateUI.
    const EmployeeTimers::Parts parts{
        t_ziliCD.get(),    i_ziliProgress.get(),       view_timer.get(),
        i_timerFill.get(), &trans_needle->transform(), &i_kind.back()->gameObject()};
    if (EmployeeTimers::Step(data, bean, isUpdateCD, parts, engine::Clock::Now()))
        UpdateUI();
}
