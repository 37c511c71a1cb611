/*
 * Shows one illness group's current level, price and next income, and buys its next level.
 * ShowWindow stores the rows and the group id, draws through UpdateUI and then opens the window;
 * the level itself is not stored but read from BeanManager on each redraw. While the window is
 * enabled, HUD change notices run UpdateUI again, so the price and shortage follow the player's
 * silver. Click_Buy hands the group id to LearnIllness and closes the window only when the
 * purchase went ahead.
 */
#include "game/ui/BingZhengWindowControl.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/NumberText.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/LearnIllness.h"
#include "game/framework/GameRes.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/RefusalTip.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(BingZhengWindowControl) {
    type.Field("str", &BingZhengWindowControl::str)
        .Field("str_buzu", &BingZhengWindowControl::str_buzu);
}

std::string BingZhengWindowControl::IconOf(int groupId) {
    // Integer division turns the id's hundreds into a zero-based index: group 100 gives 0 and
    // group 300 gives 2. The remainder is dropped, so 350 also gives 2.
    return GameRes::Instance().GetSpriteByIndex(groupId / 100 - 1, GameRes::ResType::Illness);
}

void BingZhengWindowControl::FindParts() {
    // A set t_illName marks the lookup as done, which lets Initialize, ShowWindow and UpdateUI all
    // call this, whichever runs first.
    if (t_illName)
        return;
    const engine::GameObject& root = gameObject();
    i_icon = &UiParts::Get<engine::Image>(root, "i_back/i_iconBack/i_icon");
    t_illName = &UiParts::Get<engine::Text>(root, "i_back/i_title/t_illName");
    t_illInfor = &UiParts::Get<engine::Text>(root, "i_back/t_illInfor");
    t_zhizuoInfor = &UiParts::Get<engine::Text>(root, "i_back/t_zhizuoInfor");
    t_shouru = &UiParts::Get<engine::Text>(root, "i_back/item_shouru/t_shouru");
    item_shengji = &UiParts::Child(root, "i_back/item_shouru/item_shengji");
    t_shouruNext =
        &UiParts::Get<engine::Text>(root, "i_back/item_shouru/item_shengji/t_shouruNext");
    item_tiaojian = &UiParts::Child(root, "i_back/item_tiaojian");
    t_tiaojian = &UiParts::Get<engine::Text>(root, "i_back/item_tiaojian/t_tiaojian");
    t_bz = &UiParts::Get<engine::Text>(root, "i_back/t_bz");
    bt_buy = &UiParts::Get<engine::Button>(root, "i_back/bt_buy");
    t_cost = &UiParts::Get<engine::Text>(root, "i_back/bt_buy/t_cost");
    t_buy = &UiParts::Child(root, "i_back/bt_buy/t_buy");
    t_upgrade = &UiParts::Child(root, "i_back/bt_buy/t_upgrade");
}

void BingZhengWindowControl::Initialize() {
    FindParts();
    bt_buy->onClick.AddListener([self = engine::Ref<BingZhengWindowControl>(this)] {
        if (self)
            self->Click_Buy();
    });
}

void BingZhengWindowControl::ShowWindow(const std::vector<Illness>& illness,
                                        const IllnessBean& illnessBean) {
    FindParts();
    data = illness;
    groupId = illnessBean.groupId;
    i_icon->SetSprite(IconOf(groupId));
    UpdateUI();
    Show();
}

int BingZhengWindowControl::Level() const {
    const int lv = BeanManager::Instance().GetIllnessLv(groupId);
    // Callers must rule out empty data first, because the upper bound would then be -1, below the
    // lower bound, which std::clamp does not allow. With 5 rows a stored level of 7 is read as 4.
    return std::clamp(lv, 0, static_cast<int>(data.size()) - 1);
}

void BingZhengWindowControl::UpdateUI() {
    if (data.empty())
        return;
    FindParts();
    const int lv = Level();
    const int n = static_cast<int>(data.size());
    const Illness& row = data[static_cast<size_t>(lv)];
    t_illName->SetText(row.Name);
    t_illInfor->SetText(row.Description);
    std::string making = LanguageMananger::Tr(str);
    if (const size_t at = making.find("{0}"); at != std::string::npos)
        making.replace(at, 3, std::to_string(row.MakeTime));
    t_zhizuoInfor->SetText(making);
    t_shouru->SetText(MyTools::PlusNumber(row.Output));
    t_tiaojian->SetText(MyTools::ShortNumber(row.PrestigeClaim));
    t_cost->SetText(MyTools::ShortNumber(row.UnlockCost));

    // With 5 rows, level 0 shows the buy caption, levels 1 to 3 show the upgrade caption and the
    // next income, and level 4 hides the button, as no row follows.
    const bool more = lv < n - 1;
    item_shengji->SetActive(lv > 0 && more);
    t_buy->SetActive(lv == 0 && more);
    t_upgrade->SetActive(lv > 0 && more);
    bt_buy->gameObject().SetActive(more);

    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    // Hidden first so that a shortage from an earlier redraw does not linger once the silver
    // suffices. With 300 silver and a cost of 1000 the text ends in the missing 700.
    t_bz->gameObject().SetActive(false);
    if (silver < row.UnlockCost) {
        t_bz->SetText(LanguageMananger::Tr(str_buzu) +
                      MyTools::GroupedNumber(row.UnlockCost - silver));
        t_bz->gameObject().SetActive(true);
    }
    item_tiaojian->SetActive(row.PrestigeClaim > 0);
    if (more)
        t_shouruNext->SetText(MyTools::PlusNumber(data[static_cast<size_t>(lv) + 1].Output));
}

void BingZhengWindowControl::Click_Buy() {
    if (data.empty())
        return;
    if (!RefusalTip::WentAhead(LearnIllness(groupId).Run()))
        return;
    ++RunState::Instance().windows.illnessLevels;
    Close();
    UIControl::ShowTips(kLearnedTip);
}

void BingZhengWindowControl::OnEnable() {
    hudModifyId_ =
        HandleManager::SubscribeHUDModify([self = engine::Ref<BingZhengWindowControl>(this)] {
            if (self)
                self->UpdateUI();
        });
}

void BingZhengWindowControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
