#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/config/SpecialGuestName.h"

class AbstractGuest;
class CharacterThief;
class CharacterTuhao;
class CharacterYiNao;
class CharacterYiYaoDaiBiao;

// Sends the four special visitors. Once the player's prestige unlocks a kind (in the order
// thief, representative, rich visitor, troublemaker) its first visit is planned after a random
// delay; from then on every visitor plans its next visit when it has gone. A kind is never
// sent below its unlock prestige, and a send while it is still out is dropped: its own
// Reset plans the next one.
class SpecialGuestManager : public engine::Component {
  public:
    static constexpr float kFirstWait = 2;
    static constexpr float kThiefWait = 60;
    static constexpr float kOtherWait = 300;
    static constexpr float kStay = 999;
    static constexpr float kRichStay = 20;

    static inline engine::Ref<SpecialGuestManager> Instance;

    engine::Ref<CharacterThief> thief;
    engine::Ref<CharacterYiYaoDaiBiao> yiYaoDaiBiao;
    engine::Ref<CharacterTuhao> tuHao;
    engine::Ref<CharacterYiNao> yiNao;

    void ScheduleXiaoTou() { Schedule(SpecialGuestName::Sp_xiaotou); }
    void ScheduleYiYaoDaiBiao() { Schedule(SpecialGuestName::Sp_yiyaodaibiao); }
    void ScheduleTuHao() { Schedule(SpecialGuestName::Sp_tuhao); }
    void ScheduleYiNao() { Schedule(SpecialGuestName::Sp_yinao); }
    // Plans one send of the kind after GetSpecialCustomerShowTime seconds (never, when its
    // odds never come up).
    void Schedule(SpecialGuestName name);

    void SendXiaoTou() { Send(SpecialGuestName::Sp_xiaotou); }
    void SendYiNao() { Send(SpecialGuestName::Sp_yinao); }
    void SendYiYaoDaiBiao() { Send(SpecialGuestName::Sp_yiyaodaibiao); }
    void SendTuHao() { Send(SpecialGuestName::Sp_tuhao); }
    // The visitor's Enter, unless it is still out or its kind is not unlocked; false then.
    bool Send(SpecialGuestName name);

    AbstractGuest* Guest(SpecialGuestName name) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine IntroduceRoutine();
    bool Unlocked(SpecialGuestName name) const;
};
