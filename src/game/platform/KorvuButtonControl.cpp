/*
 * Connects a scene button to the platform wrappers in KorvuManager. Awake registers the click
 * messages and then decides once whether the object is shown. Each handler passes its click to a
 * KorvuManager call, which copes with an absent library by itself.
 */
#include "game/platform/KorvuButtonControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/platform/KorvuManager.h"
#include "game/save/SaveReader.h"

REGISTER_COMPONENT(KorvuButtonControl) {
    type.Field("switchKey", &KorvuButtonControl::switchKey)
        .Field("needSave", &KorvuButtonControl::needSave)
        .Field("saveName", &KorvuButtonControl::saveName);
}

void KorvuButtonControl::Awake() {
    OnMessage("click_share", [this](const std::string&) { click_share(); });
    OnMessage("click_rate", [this](const std::string&) { click_rate(); });
    OnMessage("click_moreGame", [this](const std::string&) { click_moreGame(); });
    OnMessage("click_ShowUserProtocolDetail",
              [this](const std::string&) { click_ShowUserProtocolDetail(); });
    OnMessage("click_ShowPrivacyPolicyDetail",
              [this](const std::string&) { click_ShowPrivacyPolicyDetail(); });
    // The handlers are registered before this return, so a button without a switch key still
    // answers its clicks.
    if (switchKey.empty())
        return;
    const bool used = needSave && SaveReader::ReadInt(saveName, 0) != 0;
    gameObject().SetActive(KorvuManager::GetSwitchState(switchKey) && !used);
}

void KorvuButtonControl::click_share() {
    KorvuManager::Share();
}

// The use is recorded whatever needSave says; Awake reads the record back only when needSave is
// set.
void KorvuButtonControl::click_rate() {
    KorvuManager::GotoMarket();
    gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt(saveName, 1);
    engine::PlayerPrefs::Save();
}

void KorvuButtonControl::click_moreGame() {
    // Without a library the text is "", so the other branch runs, and its wrapper does nothing.
    if (KorvuManager::GetVexaRemoteConfigString(kJumpKey) == kLeisureChannel)
        KorvuManager::LeisureGameSubject();
    else
        KorvuManager::ShowGameCenter();
}

void KorvuButtonControl::click_ShowUserProtocolDetail() {
    KorvuManager::ShowUserProtocolDetail();
}

void KorvuButtonControl::click_ShowPrivacyPolicyDetail() {
    KorvuManager::ShowPrivacyPolicyDetail();
}
