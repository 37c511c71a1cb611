#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/config/Customer.h"
#include "game/floor/PlayerBase.h"
#include "game/floor/StandSite.h"
#include "game/save/IllnessBean.h"

class AdornZTControl;
class GuestBubbleControl;
class GuestQueue;

// One patient, from the entrance to the exit: waits in the queue, sits at a desk under its
// diagnosis bubble, waits for its medicine, pays in coins, may visit up to three stands
// (waiting 5 s and paying at each) and walks out. Its type's skill may multiply its coins (0),
// repeat the treatment with faster medicine (1) or add prestige (2).
class GuestControl : public PlayerBase {
  public:
    static constexpr float kCoinInterval = 0.1f;
    static constexpr int kStandCount = 3;

    // What a patient is doing, for checks and reports; Idle is none of the others (stuck).
    enum class Activity { Queued, GoingToDesk, AtDesk, Paying, AtStand, Leaving, Idle };

    int groupId = 0;
    StandSite site = StandSite::none;
    engine::Ref<GuestBubbleControl> bubbleControl;
    engine::Ref<AdornZTControl> adornZT;
    std::array<bool, kStandCount> beenThere{};  // 0 baokan, 1 huayantai, 2 daoyitai
    IllnessBean randomillness;
    Customer data;
    int dropNum = 1;
    std::pair<int, float> tuple{0, 0.0f};
    int nextNum = 0;
    int prestige = 0;
    float workDuration = 0;
    bool idDoing = false;
    bool isOnTable = false;
    float waitOtherTime = 5;

    // Orders the medicine for the current illness (the bubble was served).
    void MakingMec();
    // The medicine has been used: pay.
    void DoNextAction();
    void SetIllness();
    IllnessBean ChooseIllness();
    int Skill0_Multiple();
    std::pair<int, float> Skill1_RepeatAndSpeedUp(float baseDuration);
    int Skill2_ExtraPrestige();
    void RandomNextAction();
    void Leave();
    void AngerLevel();
    // Sent away (the troublemaker): ignored while seated or busy at a stand.
    void ExpelGuest();
    int64_t GetIllEarning() const;
    static bool GetAdornUnlock(int groupId);

    void OnReached() override;

    Activity CurrentActivity() const;
    bool IsLeaving() const { return leaving_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StandWait(StandSite stand);
    engine::Routine Payment();
    void WalkOut();
    GuestQueue* StandQueue(StandSite stand) const;
    // The two numbers of SkillVal; throws std::invalid_argument naming the value.
    std::pair<int, int> SkillValues() const;

    int expelId_ = 0;
    bool leaving_ = false;
    bool paying_ = false;
};
