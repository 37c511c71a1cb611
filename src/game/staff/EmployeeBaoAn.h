#pragma once

#include <memory>
#include <string>

#include "game/staff/AbstractEmployee.h"

class IBadGuy;

// The guard: every 2 s it looks for an exposed thief (else troublemaker) and walks to it,
// strikes it when within 0.7 at most once per AttackInterval, and with nobody to chase walks
// back to its post. Damage, speed and interval come from its level's staff row. It never rests.
class EmployeeBaoAn : public AbstractEmployee {
  public:
    static constexpr float kTrackSeconds = 2;
    static constexpr float kStrikeDistance = 0.7f;
    static constexpr float kStandDistance = 0.4f;
    static constexpr float kDefaultAttackInterval = 0.5f;
    static constexpr float kDefaultDamage = 1;
    static constexpr float kDefaultSpeedAdition = 1;
    static constexpr const char* kLevelError = "保安等级数值错误,使用默认值";

    int targetType = 0;  // 0 none, 1 thief, 2 troublemaker
    float AttackInterval = 1;
    float Damage = 0;
    float speedAdition = 0;
    double attackTime = -1e9;  // game seconds of the last blow
    std::string da = "da";

    EmployeeBaoAn();
    ~EmployeeBaoAn() override;

    void StartWork() override;
    void StartRest() override;
    void TrackBadGuy();

    void Update() override;

  private:
    class VisitorTarget;

    void ReadLevel();
    // The visitor to chase, when it may be chased now.
    IBadGuy* Thief() const;
    IBadGuy* YiNao() const;
    IBadGuy* Target() const;
    void Attack(IBadGuy& target);

    std::unique_ptr<VisitorTarget> thiefView_;
    std::unique_ptr<VisitorTarget> yiNaoView_;
};
