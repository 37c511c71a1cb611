#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"
#include "game/framework/GuideManager.h"

class GuideLayer;

// The guided first play over the tutorial's state: 46 steps from sweeping the first litter to
// the long publicity. Each step talks in the speech box or points the guide layer's highlight
// at what to press; a talk step moves on when its finished line is tapped, an action step when
// the floor or the HUD reports the action (NextStepGuide).
//
// A step never traps the player: when what it points at is gone (a bubble the staff already
// served, a coin the cashier took, a window the back key closed), the step is finished, or
// sent back to the step that opens the window again.
class GuideSteps : public GuideManager {
  public:
    static constexpr float kOverlayAlpha = 0.47f;
    static constexpr engine::Vec2 kSmallMask{100, 70};
    static constexpr int kTalkLines = 26;

    engine::Ref<GuideLayer> guideLayer;
    engine::Ref<engine::GameObject> laji_0;
    engine::Ref<engine::GameObject> laji_1;
    engine::Ref<engine::GameObject> trans_jingying;
    engine::Ref<engine::GameObject> trans_adornBuy;
    engine::Ref<engine::GameObject> trans_arrowLeft;
    engine::Ref<engine::GameObject> trans_arrowRight;
    engine::Ref<engine::GameObject> trans_xuanchuan;
    engine::Ref<engine::GameObject> trans_xuanchuan15;
    // The main task button: the steps after the end would point at it; the tutorial ends first.
    engine::Ref<engine::GameObject> trans_mainTask;

    std::vector<std::string> talks;
    std::string strTalk;
    // A tap on the speech box may act: a typed line is up.
    bool canClick = false;

    GuideSteps();

    // A tap on the speech box: the first completes a line being typed, the next moves on.
    void clickBack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    void nextStep() override;

  private:
    void BeginStep();
    engine::Routine StepRoutine(int index);
    void Leave(int index);
    void Talk(int n);
    void SetTalk(int n);
    void Fade(float alpha);
    void Box(float x, float y);
    void ShowGuide();
    void PointAtFloor(engine::GameObject* target);
    void PointAtHud(engine::GameObject* target);
    void GiveLitterController(engine::GameObject* piece);
    void SpawnPatient();
    // The highlighted target is gone (or never was): finish the step or go back to reopen
    // its window.
    bool TargetLost() const;
    void MendLostTarget();

    engine::RoutineId routine_ = 0;
    // The step points at something and waits for it to be pressed.
    bool aiming_ = false;
    bool aimAtFloor_ = false;
};
