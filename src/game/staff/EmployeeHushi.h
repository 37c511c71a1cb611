#pragma once

#include "engine/core/Rect.h"
#include "engine/routine/Routine.h"
#include "game/staff/AbstractEmployee.h"

// The nurse: wanders its area without end and, while shown, throws a 200-acorn tip coin every
// 60 s, to the right first and then alternately left and right. It never rests.
class EmployeeHushi : public AbstractEmployee {
  public:
    static constexpr float kTipSeconds = 60;
    static constexpr int kTip = 200;
    static constexpr const char* kTipGroup = "fuwuyuanxiaofei";

    engine::Rect WanderArea;  // floor area: x, y (bottom-left), width, height
    bool nextTipToRight = true;

    void StartWork() override;
    void StartRest() override;

    void OnEnable() override;

  private:
    engine::Routine Tips();
};
