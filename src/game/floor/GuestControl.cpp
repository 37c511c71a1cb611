/*
 * Runs a patient as a chain of arrivals, coroutines and payments, steered by site. OnReached at a
 * desk shows the bubble, whose order goes through MakingMec to the drug queue; DoNextAction then
 * starts Payment. At a stand OnReached starts StandWait, which also ends in Payment. Payment
 * either repeats the treatment or frees the desk and lets RandomNextAction choose another stand or
 * the exit. The flags isOnTable, idDoing, paying_ and leaving_ record the phase: the first two
 * block ExpelGuest, and CurrentActivity reads all four.
 */
#include "game/floor/GuestControl.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/JsonConvert.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/framework/HandleManager.h"
#include "game/framework/TextParse.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(GuestControl) {
    type.Field("groupId", &GuestControl::groupId)
        .Field("speed", &GuestControl::speed)
        .Field("waitOtherTime", &GuestControl::waitOtherTime)
        .Field("bubbleControl", &GuestControl::bubbleControl);
}

namespace {

// Each stand's group number serves both for the unlock test and for looking up what a visit pays.
constexpr int kBaokanGroup = 1300;
constexpr int kHuayantaiGroup = 1400;
constexpr int kDaoyitaiGroup = 900;
// A roll from 0 to 99 that reaches this value sends the patient home: 49 tries a stand, 50 leaves.
constexpr int kLeaveRoll = 50;

// The error texts of the patient types, with {0} the type group and {1} the error.
std::string Format(std::string_view pattern, int group, const std::string& error) {
    // Text that was put in is not scanned again, so braces inside an error message stay as they
    // are. Each match skips two characters here and the third through the loop's own increment.
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += std::to_string(group);
            i += 2;
        } else if (pattern.compare(i, 3, "{1}") == 0) {
            out += error;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Turns an unreadable number into an exception that names the config field, which the skill and
// illness methods catch and log before falling back.
int ParseInt(std::string_view text, std::string_view what) {
    const std::optional<int> value = engine::JsonConvert::ParseInt(text);
    if (!value)
        throw std::invalid_argument(std::string(what) + " \"" + std::string(text) +
                                    "\" is not a whole number");
    return *value;
}

// Uniform pick among every learned illness; a default bean when none is learned.
IllnessBean AnyLearnedIllness() {
    const std::vector<IllnessBean> learned = BeanManager::Instance().GetUnlockedIllness();
    if (learned.empty()) {
        engine::Log::Error("GuestControl: no illness is learned");
        return IllnessBean{};
    }
    // The upper bound of the integer Range has to be exclusive here: with three learned illnesses
    // the index runs from 0 to 2.
    return learned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(learned.size())))];
}

}  // namespace

void GuestControl::Awake() {
    PlayerBase::Awake();
    if (!bubbleControl)
        bubbleControl = gameObject().GetComponentInChildren<GuestBubbleControl>(true);
    // This back link is how the bubble's order reaches MakingMec.
    if (bubbleControl)
        bubbleControl->guest = this;
    GuestManager::Register(*this);
}

void GuestControl::Start() {
    SetFacing(-1);
    // The handler holds a Ref and tests it, so a call after this patient is gone does nothing. The
    // id is kept for OnDestroy, where 0 means nothing was registered.
    expelId_ = GuestManager::handleExpelGuest.Add([self = engine::Ref<GuestControl>(this)] {
        if (self)
            self->ExpelGuest();
    });
    try {
        data = DataManager::Instance().GetCustomer(groupId);
    } catch (const std::exception& e) {
        engine::Log::Error("GuestControl: patient type " + std::to_string(groupId) + ": " +
                           e.what());
        // An unknown type continues with default data; the group is filled in because error texts
        // and the treatment notice report it.
        data = Customer{};
        data.Group = groupId;
    }
    // Needs data loaded first, as it reads the illness list and the skill type, and must precede
    // the switch, which uses workDuration.
    SetIllness();
    switch (data.SkillTpye) {
        case 0:
            dropNum = Skill0_Multiple();
            break;
        case 1:
            tuple = Skill1_RepeatAndSpeedUp(workDuration);
            // The first number counts all treatments, so 3 leaves two repeats after the first. A
            // broken skill value yields 0, making this -1, and Payment then repeats nothing.
            nextNum = tuple.first - 1;
            break;
        case 2:
            prestige = Skill2_ExtraPrestige();
            break;
        default:
            break;
    }
    // Varies the animation speed by up to a tenth either way, so that neighbouring patients do not
    // move in step.
    if (figureAnimation)
        figureAnimation->SetTimeScale(engine::Random::Range(0.9f, 1.1f));
}

void GuestControl::OnDestroy() {
    if (expelId_ != 0) {
        GuestManager::handleExpelGuest.Remove(expelId_);
        expelId_ = 0;
    }
}

// Turns the figure towards its walking direction. Horizontal speeds from -0.1 to 0.1 keep the last
// facing, which avoids flicker on near vertical stretches, and at the end of a path the facing set
// by OnReached stands.
void GuestControl::Update() {
    const PathAgent* agent = navAgent.get();
    if (agent == nullptr || agent->IsReachedEndofCurrentPath())
        return;
    const float vx = agent->desiredVelocity.x;
    if (vx > 0.1f)
        SetFacing(1);
    else if (vx < -0.1f)
        SetFacing(-1);
}

std::pair<int, int> GuestControl::SkillValues() const {
    const std::vector<std::string_view> parts = TextParse::Split(data.SkillVal, ",");
    if (parts.size() != 2)
        throw std::invalid_argument("SkillVal \"" + data.SkillVal + "\" is not two numbers");
    return {ParseInt(parts[0], "SkillVal"), ParseInt(parts[1], "SkillVal")};
}

// Rolls once for the number of coin throws. With "30,2" a roll of 12 gives 2 and a roll of 80
// gives 1; an unreadable value also gives 1, so the patient still pays.
int GuestControl::Skill0_Multiple() {
    try {
        const auto [a, b] = SkillValues();
        return engine::Random::Range(0, 100) <= a ? b : 1;
    } catch (const std::exception& e) {
        engine::Log::Error(
            Format("顾客{0}收入翻倍技能错误,忽略技能效果。exception:{1}", data.Group, e.what()));
        return 1;
    }
}

// Returns the treatment count and the shortened medicine time, where the second number is a speed
// gain in percent. With "2,100" a base of 10 s becomes 10 * 100 / 200 = 5 s. A gain of -100 would
// divide by zero and is rejected; on error the base time is returned unchanged.
std::pair<int, float> GuestControl::Skill1_RepeatAndSpeedUp(float baseDuration) {
    try {
        const auto [a, b] = SkillValues();
        if (b + 100 == 0)
            throw std::invalid_argument("SkillVal \"" + data.SkillVal + "\" divides by zero");
        return {a, baseDuration * 100.0f / static_cast<float>(b + 100)};
    } catch (const std::exception& e) {
        engine::Log::Error(Format("顾客{0}理发加速，重复理发技能错误,忽略技能效果。exception:{1}",
                                  data.Group, e.what()));
        return {0, baseDuration};
    }
}

// Works like the coin skill, but a missed roll or an unreadable value gives 0, and Payment then
// throws no prestige.
int GuestControl::Skill2_ExtraPrestige() {
    try {
        const auto [a, b] = SkillValues();
        return engine::Random::Range(0, 100) <= a ? b : 0;
    } catch (const std::exception& e) {
        engine::Log::Error(Format("顾客{0}额外给予声望技能错误，忽略技能效果,exception:{1}",
                                  data.Group, e.what()));
        return 0;
    }
}

// Picks evenly among the type's listed illnesses that have a level above 0; "-1" stands for every
// learned one. An unreadable list, or one with nothing learned, throws inside the try and ends in
// the same pick from all learned illnesses.
IllnessBean GuestControl::ChooseIllness() {
    if (data.HairChose == "-1")
        return AnyLearnedIllness();
    try {
        const BeanManager& beans = BeanManager::Instance();
        std::vector<int> learned;
        for (std::string_view piece : TextParse::Split(data.HairChose, ",.")) {
            const int group = ParseInt(piece, "HairChose");
            if (beans.GetIllnessLv(group) > 0)
                learned.push_back(group);
        }
        if (learned.empty())
            throw std::invalid_argument("none of the illnesses \"" + data.HairChose +
                                        "\" is learned");
        const int pick = learned[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(learned.size())))];
        return beans.GetIllnessBean(pick);
    } catch (const std::exception& e) {
        engine::Log::Error(Format("顾客{0}对应的病症尚未解锁,exception:{1}", data.Group, e.what()));
        return AnyLearnedIllness();
    }
}

// Runs in Start and again before each repeat, so every treatment gets a fresh illness and medicine
// time. The time is recomputed from the illness's own MakeTime, so the speed-up does not build up
// over repeats; an illness without config takes 0 s.
void GuestControl::SetIllness() {
    randomillness = ChooseIllness();
    const Illness* illness =
        DataManager::Instance().GetIllness(randomillness.groupId, randomillness.lv);
    const int makeTime = illness != nullptr ? illness->MakeTime : 0;
    workDuration = static_cast<float>(makeTime);
    if (data.SkillTpye == 1) {
        tuple = Skill1_RepeatAndSpeedUp(static_cast<float>(makeTime));
        workDuration = tuple.second;
    }
}

// Looks the level up at the moment of payment instead of using the one stored with the illness, so
// an upgrade bought during treatment already counts.
int64_t GuestControl::GetIllEarning() const {
    const int lv = BeanManager::Instance().GetIllnessLv(randomillness.groupId);
    const Illness* illness = DataManager::Instance().GetIllness(randomillness.groupId, lv);
    return illness != nullptr ? illness->Output : 0;
}

// A group whose lookup throws counts as locked, which lets RandomNextAction pass over it.
bool GuestControl::GetAdornUnlock(int group) {
    try {
        return BeanManager::Instance().GetAdornBean(group).unlock == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void GuestControl::MakingMec() {
    if (GameManager::Instance)
        GameManager::Instance->AddWorkingDrug(randomillness, adornZT, workDuration);
}

// Lowering both flags ends the protection from ExpelGuest before the payment starts.
void GuestControl::DoNextAction() {
    idDoing = false;
    isOnTable = false;
    StartCoroutine(Payment());
}

// Gives null for a desk, for no site and without a manager, so callers must test the result.
GuestQueue* GuestControl::StandQueue(StandSite stand) const {
    GuestManager* manager = GuestManager::Instance.get();
    if (manager == nullptr)
        return nullptr;
    switch (stand) {
        case StandSite::baokan:
            return manager->guestQueueBaoKan.get();
        case StandSite::huayantai:
            return manager->guestQueueHuaYan.get();
        case StandSite::daoyitai:
            return manager->guestQueueDaoYiTai.get();
        default:
            return nullptr;
    }
}

// Runs on arrival, and directly from Payment when a treatment is repeated at the same desk.
void GuestControl::OnReached() {
    switch (site) {
        case StandSite::table:
            flipX = -1;
            isOnTable = true;
            if (bubbleControl)
                bubbleControl->Show(randomillness.groupId / 100 - 1);
            break;
        case StandSite::baokan:
        case StandSite::huayantai:
        case StandSite::daoyitai: {
            flipX = site == StandSite::huayantai ? 1 : -1;
            GuestQueue* queue = StandQueue(site);
            // Only the head of the stand's queue starts its wait, and idDoing keeps a second
            // arrival call from starting another one, which would pay twice.
            if (queue != nullptr && !idDoing && queue->QueueCount() > 0 && queue->Peek() == this)
                StartCoroutine(StandWait(site));
            break;
        }
        case StandSite::none:
            break;
    }
    if (flipX != 0)
        SetFacing(static_cast<float>(flipX));
    // Zero means no turn is requested, so the next arrival does not reuse this one.
    flipX = 0;
    SetFigureAnimation(kIdle);
}

// Holds the patient at the stand, then frees its place before paying. Payment follows even when
// the queue no longer has this patient at its head.
engine::Routine GuestControl::StandWait(StandSite stand) {
    idDoing = true;
    co_await engine::WaitForSeconds(waitOtherTime);
    // The queue may have been cleared (and refilled) meanwhile: only take out this patient.
    GuestQueue* queue = StandQueue(stand);
    if (queue != nullptr && queue->QueueCount() > 0 && queue->Peek() == this)
        queue->Dequeue();
    idDoing = false;
    isOnTable = false;
    StartCoroutine(Payment());
}

engine::Routine GuestControl::Payment() {
    paying_ = true;
    CoinThrower* coins = CoinThrower::Instance.get();
    const engine::Vec3 at = transform().position();
    switch (site) {
        case StandSite::table: {
            HandleManager::OnNotify(Notify::KanbingFinish, {.group = data.Group});
            ++RunState::Instance().patients.treated;
            // Side and desk id are copied up front, so the throws below do not depend on the desk
            // across the pauses.
            const bool toRight = adornZT ? adornZT->DropCoinToRight : true;
            const std::string group = adornZT ? adornZT->GetGroupID() : std::string();
            if (prestige > 0 && coins != nullptr)
                coins->ThrowPrestige(prestige, at, toRight);
            // One throw each 0.1 s, with the thrower looked up again every round because it may
            // disappear during a pause. The loop leaves dropNum at 0.
            while (dropNum > 0) {
                if (CoinThrower* thrower = CoinThrower::Instance.get())
                    thrower->ThrowCoin(GetIllEarning(), group, transform().position(), toRight);
                --dropNum;
                co_await engine::WaitForSeconds(kCoinInterval);
            }
            break;
        }
        case StandSite::baokan:
            if (coins != nullptr)
                coins->ThrowCoin(BeanManager::Instance().GetAdornOtherOutCost(kBaokanGroup),
                                 "baokan", at, true);
            break;
        case StandSite::huayantai:
            if (coins != nullptr)
                coins->ThrowCoin(BeanManager::Instance().GetAdornOtherOutCost(kHuayantaiGroup),
                                 "huayantai", at, false);
            break;
        case StandSite::daoyitai:
            if (coins != nullptr)
                coins->ThrowCoin(BeanManager::Instance().GetAdornOtherOutCost(kDaoyitaiGroup),
                                 "daoyitai", at, false);
            break;
        case StandSite::none:
            break;
    }
    paying_ = false;
    // A repeat keeps the desk and starts over with a new illness and bubble. dropNum must go back
    // to 1, as the loop above used it up and the next round would pay nothing.
    if (data.SkillTpye == 1 && nextNum > 0) {
        dropNum = 1;
        --nextNum;
        SetIllness();
        OnReached();
        co_return;
    }
    SetFigureAnimation(kWalk);
    if (adornZT) {
        AdornZTControl* desk = adornZT.get();
        // Cleared before the call, so the patient no longer holds the desk while OnLeave runs.
        // After a stand visit it is already null and this is skipped.
        adornZT = nullptr;
        desk->OnLeave();
    }
    RandomNextAction();
    co_await engine::NextFrame();
}

void GuestControl::RandomNextAction() {
    GuestManager* manager = GuestManager::Instance.get();
    while (true) {
        bool anyLeft = false;
        for (bool tried : beenThere)
            anyLeft = anyLeft || !tried;
        // Each round has an even chance of going home. The manager test also protects the queue
        // accesses below.
        if (!anyLeft || engine::Random::Range(0, 100) >= kLeaveRoll || manager == nullptr) {
            Leave();
            return;
        }
        int index = 0;
        // Draws until it hits an untried stand; this ends because the check above found at least
        // one.
        do {
            index = engine::Random::Range(0, kStandCount);
        } while (beenThere[static_cast<size_t>(index)]);
        // Marked before the stand is tested, so a locked or full one also counts as tried. Each
        // stand is thus drawn at most once per patient, and the outer loop ends after three rounds
        // at the latest.
        beenThere[static_cast<size_t>(index)] = true;
        if (index == 2 && GetAdornUnlock(kDaoyitaiGroup) && manager->guestQueueDaoYiTai &&
            !manager->guestQueueDaoYiTai->IsQueueFull()) {
            // The site has to be set by the time the patient arrives, since OnReached and
            // StandQueue use it to find the right queue.
            site = StandSite::daoyitai;
            manager->SetGuestToDaiYiTai(*this);
            return;
        }
        if (index == 1 && GetAdornUnlock(kHuayantaiGroup) && manager->guestQueueHuaYan &&
            !manager->guestQueueHuaYan->IsQueueFull()) {
            site = StandSite::huayantai;
            manager->SetGuestToHuaYanTai(*this);
            return;
        }
        if (index == 0 && GetAdornUnlock(kBaokanGroup) && manager->guestQueueBaoKan &&
            !manager->guestQueueBaoKan->IsQueueFull()) {
            site = StandSite::baokan;
            manager->SetGuestToBaoKan(*this);
            return;
        }
    }
}

// Raises leaving_ for good and reports the departure on arrival at the exit, or at once when there
// is no exit to walk to.
void GuestControl::WalkOut() {
    leaving_ = true;
    GuestManager* manager = GuestManager::Instance.get();
    if (manager == nullptr || !manager->LeavePos) {
        GuestManager::OnGuestLeft(*this);
        return;
    }
    const engine::Vec2 exit = manager->LeavePos->transform().position().xy();
    WalkTo(exit, {[self = engine::Ref<GuestControl>(this)] {
               if (self)
                   GuestManager::OnGuestLeft(*self);
           }});
}

void GuestControl::Leave() {
    SetFigureAnimation(kWalk);
    WalkOut();
}

void GuestControl::ExpelGuest() {
    if (isOnTable || idDoing)
        return;
    // Payment may be running here, because it lowers neither guard flag's protection back on. Once
    // stopped it can no longer reset paying_ itself, so that is done here.
    StopAllCoroutines();
    paying_ = false;
    AngerLevel();
}

// Unlike Leave, this also gives up a desk, since an expelled patient may still be on the way to
// one.
void GuestControl::AngerLevel() {
    if (adornZT) {
        AdornZTControl* desk = adornZT.get();
        adornZT = nullptr;
        desk->OnLeave();
    }
    SetFigureAnimation(kWalk);
    WalkOut();
}

// The order of the tests matters because states overlap: a leaving patient still has its last
// site, and one paying at a desk still holds it. A patient whose site is a stand but who is
// missing from that queue is Idle, without a look at the entrance queue.
GuestControl::Activity GuestControl::CurrentActivity() const {
    if (leaving_)
        return Activity::Leaving;
    if (paying_)
        return Activity::Paying;
    if (isOnTable)
        return Activity::AtDesk;
    if (adornZT)
        return site == StandSite::table ? Activity::AtDesk : Activity::GoingToDesk;
    if (idDoing)
        return Activity::AtStand;
    if (GuestQueue* stand = StandQueue(site))
        return stand->Contains(*this) ? Activity::AtStand : Activity::Idle;
    if (GuestManager* manager = GuestManager::Instance.get()) {
        if (manager->guestQueue && manager->guestQueue->Contains(*this))
            return Activity::Queued;
    }
    return Activity::Idle;
}
