/*
 * Loads, advances and stores the tutorial step. Awake publishes the component as the shared
 * instance and reads the saved step; from then on NextStepGuide passes through the virtual
 * nextStep, which moves the index and saves it.
 */
#include "game/framework/GuideManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"

REGISTER_COMPONENT(GuideManager) {}

void GuideManager::Awake() {
    instance = this;
    ReadGuide();
}

void GuideManager::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

// Maps a saved step to the one to resume at: 5 gives 0, 12 gives 9, 20 gives 14, 28 gives 33 and
// 40 gives 46. Values from 46 up are returned unchanged.
int GuideManager::SectionStart(int savedIndex) {
    if (savedIndex >= kFinished)
        return savedIndex;
    if (savedIndex >= 33)
        return kFinished;
    if (savedIndex >= 26)
        return 33;
    if (savedIndex >= 14)
        return 14;
    if (savedIndex >= 8)
        return 9;
    return 0;
}

bool GuideManager::IsSectionStart(int index) {
    return index == 0 || index == 9 || index == 14 || index == 33;
}

void GuideManager::ReadGuide() {
    if (!DataManager::GameSettings().isShowGuide) {
        // Returns before SaveGuide, so the stored progress is not overwritten by the switched-off
        // value.
        guideIndex = kSwitchedOff;
        gameObject().SetActive(false);
        return;
    }
    guideIndex = SectionStart(engine::PlayerPrefs::GetInt(kGuideKey, 0));
    SaveGuide();
}

void GuideManager::SaveGuide() {
    engine::PlayerPrefs::SetInt(kGuideKey, guideIndex);
    engine::PlayerPrefs::Save();
}

void GuideManager::NextStepGuide() {
    if (isDoGuide && instance)
        instance->nextStep();
}

void GuideManager::AdvanceIndex() {
    guideIndex += 1;
    if (guideIndex == kFinished)
        isDoGuide = false;
}

void GuideManager::nextStep() {
    AdvanceIndex();
    SaveGuide();
}
