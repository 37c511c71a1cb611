/*
 * Runs the tip box on a balance and timestamp that are stored in BeanManager, not here. Start
 * credits the time away, Update adds a gain for each 60 seconds of play once the box is bought,
 * and both renew the timestamp so that no span counts twice. A tap only opens the offer; the
 * payout comes back through GetRewarded. RunState gets running totals of what was credited and
 * paid, while the bubble and its number merely mirror the balance.
 */
#include "game/economy/EarningControl.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/actions/TipBoxPayout.h"
#include "game/audio/MusicControl.h"
#include "game/config/DataManager.h"
#include "game/economy/TipIncome.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(EarningControl) {
    type.Field("view_tip", &EarningControl::view_tip)
        .Field("t_tip", &EarningControl::t_tip)
        .Field("bt_tip", &EarningControl::bt_tip);
}

const AdornBean* EarningControl::adornBean() const {
    return BeanManager::Instance().AdornBeans().Find(std::to_string(TipIncome::kTipBoxGroup));
}

// Update asks this each frame, so the record is looked up again only when HandleManager's adorn
// version differs from the one last read; code that changes unlock must change that version too. A
// missing record counts as not bought.
bool EarningControl::IsBought() const {
    const uint64_t version = HandleManager::AdornVersion();
    if (boughtReadAt_ != version) {
        const AdornBean* bean = adornBean();
        bought_ = bean != nullptr && bean->unlock == 1;
        boughtReadAt_ = version;
    }
    return bought_;
}

int EarningControl::GetTipEaringRate() const {
    return TipIncome::Rate(DataManager::Instance(), BeanManager::Instance());
}

int EarningControl::GetMaxTip() const {
    return TipIncome::Capacity(DataManager::Instance(), BeanManager::Instance());
}

void EarningControl::Awake() {
    if (!bt_tip)
        bt_tip = GetComponent<engine::BoxCollider2D>();
}

void EarningControl::Start() {
    // The resting scales are read before any tween starts, because Pop and StopBubble write them
    // back as the size to return to.
    if (view_tip) {
        const engine::Vec3 bubble = view_tip->transform().localScale();
        scale = {bubble.x, bubble.y, 1};
    }
    scale2 = transform().localScale();
    const int balance = RefreshOfflineIncome();
    if (IsBought())
        StopBubble();
    ShowBubble(balance);
    SyncButton(IsBought());
}

int EarningControl::RefreshOfflineIncome() {
    BeanManager& store = BeanManager::Instance();
    const engine::DateTime now = engine::Clock::Now();
    const int before = store.TipBalance();
    const int balance =
        TipIncome::Credit(before, now - store.TipTimestamp(), GetTipEaringRate(), GetMaxTip());
    store.SetTipBalance(balance);
    store.SetTipTimestamp(now);
    // Only growth is counted: a balance going from 120 to 150 adds 30, one from -5 to 30 adds 30,
    // and one that shrinks adds 0.
    RunState::Instance().tipBox.credited_offline += std::max(0, balance - std::max(before, 0));
    ShowBalance(balance);
    return balance;
}

void EarningControl::Update() {
    const bool bought = IsBought();
    SyncButton(bought);
    if (!bought)
        return;
    // Time before the purchase does not count towards the first minute.
    timer += engine::Time::deltaTime();
    if (timer < kMinuteSeconds)
        return;
    timer = 0;
    GainMinute();
}

void EarningControl::GainMinute() {
    BeanManager& store = BeanManager::Instance();
    const int before = std::max(store.TipBalance(), 0);
    const TipIncome::Minute minute = TipIncome::AddMinute(before, GetTipEaringRate(), GetMaxTip());
    store.SetTipBalance(minute.balance);
    store.SetTipTimestamp(engine::Clock::Now());
    RunState::Instance().tipBox.credited_per_minute += std::max(0, minute.balance - before);
    ShowBubble(minute.balance);
    // The order matters: Pop kills the bubble's tweens, so Pulse has to come after it or its
    // endless loop would be stopped at once.
    if (view_tip)
        Pop(*view_tip, scale);
    if (t_tip) {
        engine::Tweens::Kill(t_tip.get());
        MyTools::AnimateTextNumber(*t_tip, before, minute.balance, kCountSeconds);
    }
    if (minute.overflowed)
        Pulse();
}

void EarningControl::ShowBalance(int balance) {
    if (!t_tip)
        return;
    // A count still running would overwrite the text set here.
    engine::Tweens::Kill(t_tip.get());
    t_tip->text = MyTools::ShortNumber(balance);
}

void EarningControl::ShowBubble(int balance) {
    if (view_tip)
        view_tip->SetActive(balance > 0);
}

// Returns to the resting scale first, so a pop that interrupts another does not grow from a
// half-swollen size. With a rest of 1 the scale goes 1, 1.1, 1 in 0.2 seconds.
void EarningControl::Pop(engine::GameObject& object, engine::Vec3 rest) {
    engine::Transform& t = object.transform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(rest);
    engine::Tweens::Sequence()
        .Append(engine::Tween::Scale(t, rest * kPopScale, kPopSeconds))
        .Append(engine::Tween::Scale(t, rest, kPopSeconds));
}

void EarningControl::Pulse() {
    StopBubble();
    if (!view_tip)
        return;
    engine::Tween::Scale(view_tip->transform(), scale * kPulseScale, kPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
    pulsing_ = true;
}

void EarningControl::StopBubble() {
    pulsing_ = false;
    if (!view_tip)
        return;
    engine::Tweens::Kill(view_tip->transform());
    view_tip->transform().SetLocalScale(scale);
}

// Compares first, so the call made each frame touches the collider only when the two states
// differ.
void EarningControl::SyncButton(bool bought) {
    // Not bought, the box is not drawn: its button must not catch taps meant for the floor.
    if (bt_tip && bt_tip->enabled() != bought)
        bt_tip->SetEnabled(bought);
}

void EarningControl::Click_TakeEarning() {
    if (BeanManager::Instance().TipBalance() <= 0)
        return;
    MusicControl::Instance().playSound(SoundName::ui_click);
    Pop(gameObject(), scale2);
    if (openOffer)
        openOffer(*this);
}

void EarningControl::OnPointerClick() {
    Click_TakeEarning();
}

void EarningControl::GetRewarded(int multiple) {
    TipBoxPayout payout(multiple, engine::Clock::Now());
    // A refused payout adds nothing to the totals; a multiple of 2 or more also counts as doubled.
    if (payout.Run() == Refusal::none) {
        RunState::Instance().tipBox.paid += payout.Paid();
        if (multiple > 1)
            ++RunState::Instance().tipBox.doubled;
    }
    StopBubble();
    ShowBalance(0);
    ShowBubble(0);
}
