#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The tutorial's state that the hospital floor consults: the current step, whether a step
// runs, and finishing the current step. The steps themselves belong to the guide of the
// hospital scene.
class GuideManager : public engine::Component {
  public:
    static constexpr const char* kGuideKey = "guideIndex";
    static constexpr int kFinished = 46;
    static constexpr int kSwitchedOff = 100;

    // The guide of the live hospital scene.
    static inline engine::Ref<GuideManager> instance;
    // 0..45 while steps remain, 46 finished, 100 switched off; 0 before any guide has read.
    static inline int guideIndex = 0;
    // A step routine runs.
    static inline bool isDoGuide = false;

    // What the tutorial points at, filled by the floor while a step runs.
    engine::Ref<engine::GameObject> xiangzi_0;
    engine::Ref<engine::GameObject> trans_bubble;
    engine::Ref<engine::GameObject> trans_zhenliaotai;
    engine::Ref<engine::GameObject> trans_adornMachine;

    // Finishes the current step while one runs; otherwise nothing, so hooks may call it freely.
    static void NextStepGuide();
    // Writes guideIndex and flushes the store.
    static void SaveGuide();
    // The step a restarted game resumes at: the start of the saved step's section.
    static int SectionStart(int savedIndex);
    // 0, 9, 14 or 33: a section begins there, so a scene may start the steps from it.
    static bool IsSectionStart(int index);

    // Reads the saved step (run when the guide is created).
    void ReadGuide();

    void Awake() override;
    void OnDestroy() override;

  protected:
    // Leaves the current step for the next one and saves; the guide's steps add their own
    // leaving and entering.
    virtual void nextStep();
    // The next index, the end of the tutorial at 46 (no step runs any more).
    void AdvanceIndex();
};
