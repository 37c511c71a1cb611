/*
 * Plans and sends the special visitors. Start launches a coroutine that takes the four kinds in a
 * fixed order and hands each to Schedule once it is unlocked; Schedule turns a configured delay
 * into a timed call, and that call ends in Send, which checks the visitor again before letting it
 * enter. Prestige is therefore asked twice, before planning and at the moment of sending.
 */
#include "game/visitors/SpecialGuestManager.h"

#include <limits>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/visitors/CharacterThief.h"
#include "game/visitors/CharacterTuhao.h"
#include "game/visitors/CharacterYiNao.h"
#include "game/visitors/CharacterYiYaoDaiBiao.h"

REGISTER_COMPONENT(SpecialGuestManager) {
    type.Field("thief", &SpecialGuestManager::thief)
        .Field("yiYaoDaiBiao", &SpecialGuestManager::yiYaoDaiBiao)
        .Field("tuHao", &SpecialGuestManager::tuHao)
        .Field("yiNao", &SpecialGuestManager::yiNao);
}

namespace {
std::string SendName(SpecialGuestName name) {
    return "Send" + std::to_string(static_cast<int>(name));
}
}  // namespace

void SpecialGuestManager::Awake() {
    Instance = this;
    // Replaces whatever the run state held about visitors with a default value each time a manager
    // awakes.
    RunState::Instance().visitors = {};
}

void SpecialGuestManager::OnDestroy() {
    // Another manager may have awoken and taken Instance before this one is destroyed; the test
    // keeps its entry from being cleared.
    if (Instance.get() == this)
        Instance = nullptr;
}

void SpecialGuestManager::Start() {
    StartCoroutine(IntroduceRoutine());
}

bool SpecialGuestManager::Unlocked(SpecialGuestName name) const {
    return BeanManager::Instance().GetPlayerPrestige() >=
           DataManager::Instance().GetSpecialCustomerUnlockForPrestige(name);
}

// Strictly one kind after another, so a locked kind also holds back those behind it. With all four
// unlocked from the start, Schedule is called at about 2 + 60 = 62, 362, 662 and 962 seconds, and
// each kind's own delay is added to that.
engine::Routine SpecialGuestManager::IntroduceRoutine() {
    co_await engine::WaitForSeconds(kFirstWait);
    constexpr std::array<SpecialGuestName, 4> kOrder = {
        SpecialGuestName::Sp_xiaotou, SpecialGuestName::Sp_yiyaodaibiao, SpecialGuestName::Sp_tuhao,
        SpecialGuestName::Sp_yinao};
    for (const SpecialGuestName name : kOrder) {
        // Asked once, when the kind's turn comes: a kind still locked then is scheduled as soon as
        // it unlocks, without the fixed wait.
        if (!Unlocked(name))
            co_await engine::WaitUntil([this, name] { return Unlocked(name); });
        else
            co_await engine::WaitForSeconds(name == SpecialGuestName::Sp_xiaotou ? kThiefWait
                                                                                 : kOtherWait);
        Schedule(name);
    }
}

void SpecialGuestManager::Schedule(SpecialGuestName name) {
    const int delay = DataManager::Instance().GetSpecialCustomerShowTime(name);
    if (delay == std::numeric_limits<int>::max())
        return;  // its odds never come up
    // The kind's number makes the call's name different for each kind.
    Invoke(SendName(name), static_cast<float>(delay), [this, name] { Send(name); });
}

AbstractGuest* SpecialGuestManager::Guest(SpecialGuestName name) const {
    switch (name) {
        case SpecialGuestName::Sp_xiaotou:
            return thief.get();
        case SpecialGuestName::Sp_yiyaodaibiao:
            return yiYaoDaiBiao.get();
        case SpecialGuestName::Sp_tuhao:
            return tuHao.get();
        case SpecialGuestName::Sp_yinao:
            return yiNao.get();
    }
    // Reached only for a value outside the four kinds; Send treats it like an unassigned visitor
    // and returns false.
    return nullptr;
}

bool SpecialGuestManager::Send(SpecialGuestName name) {
    AbstractGuest* guest = Guest(name);
    // The null test must come first, since OnVisit is called through the pointer.
    if (guest == nullptr || guest->OnVisit() || !Unlocked(name))
        return false;
    guest->Enter(name == SpecialGuestName::Sp_tuhao ? kRichStay : kStay);
    return true;
}
