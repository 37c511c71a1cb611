/*
 * Throws away state built from the old progress, reads it again from the preference store and ends
 * by loading the game scene.
 */
#include "game/ui/ProgressReload.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MusicControl.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/LoadScene.h"
#include "game/framework/SceneName.h"
#include "game/save/BeanManager.h"
#include "game/save/SaveReader.h"
#include "game/tasks/AchieveManager.h"

void ProgressReload::Reload() {
    // The entries close windows of the scene that is about to go.
    FrameworkInit::closeList.clear();
    // The singletons hold what they read at boot; made again, they read the new progress.
    BeanManager::ResetForTests();
    AchieveManager::ResetForTests();
    BeanManager::Instance();
    HandleManager::OnAdornsReloaded();
    // Without a stored value, music and sound count as on (1).
    MusicControl::isMusicOn = SaveReader::ReadInt(MusicControl::kMusicKey, 1);
    MusicControl::isSoundOn = SaveReader::ReadInt(MusicControl::kSoundKey, 1);
    LanguageMananger::ApplyStartLanguage(FrameworkInit::overrides.language);
    // Listeners are told only once the start language is in place.
    HandleManager::OnLanguageModify();
    LoadScene::loadSceneLoadingHUD(SceneNameText(SceneName::Game));
}
