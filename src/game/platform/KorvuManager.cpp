/*
 * Forwards the game's platform calls to the installed library and receives the library's answers
 * on one bridge object. The outgoing wrappers go through Library(); without a library they return
 * a fallback or do nothing, except GotoMarket, which pays the reward itself, and ExitSDK, which
 * may quit. Incoming messages are registered in Awake and can change isIncludeAd or the player's
 * silver. isIncludeAd is static, so its value outlives any single bridge object.
 */
#include "game/platform/KorvuManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/framework/HandleManager.h"
#include "game/framework/TextParse.h"
#include "game/platform/PhonePlatform.h"
#include "game/platform/PlatformSdk.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(KorvuManager) {}

namespace {
// The live bridge; callers reach it through Instance(), which makes it when there is none.
engine::Ref<KorvuManager> gInstance;

// Null means "use the fallback". The question is asked again on every call and the pointer is not
// kept, so a library installed later is picked up and a replaced one is not called through an old
// pointer.
PlatformSdk* Library() {
    return MyTools::IsPhonePlatform() ? &PlatformSdk::Instance() : nullptr;
}
}  // namespace

bool KorvuManager::GetSwitchState(const std::string& key) {
    PlatformSdk* sdk = Library();
    return sdk == nullptr || sdk->GetSwitchState(key);
}

std::string KorvuManager::GetVexaRemoteConfigString(const std::string& key) {
    PlatformSdk* sdk = Library();
    return sdk != nullptr ? sdk->GetVexaRemoteConfigString(key) : "";
}

std::string KorvuManager::GetChannelName() {
    PlatformSdk* sdk = Library();
    return sdk != nullptr ? sdk->GetChannelName() : "";
}

void KorvuManager::CustomEvent(const std::string& eventName) {
    if (PlatformSdk* sdk = Library())
        sdk->CustomEvent(eventName);
}
void KorvuManager::GameUiShow(const std::string& placement) {
    if (PlatformSdk* sdk = Library())
        sdk->GameUiShow(placement);
}
void KorvuManager::GameUiClick(const std::string& placement) {
    if (PlatformSdk* sdk = Library())
        sdk->GameUiClick(placement);
}
void KorvuManager::Share() {
    if (PlatformSdk* sdk = Library())
        sdk->Share();
}
void KorvuManager::ShowGameCenter() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowGameCenter();
}
void KorvuManager::LeisureGameSubject() {
    if (PlatformSdk* sdk = Library())
        sdk->LeisureGameSubject();
}
void KorvuManager::ShowUserProtocolDetail() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowUserProtocolDetail();
}
void KorvuManager::ShowPrivacyPolicyDetail() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowPrivacyPolicyDetail();
}
void KorvuManager::ShowPrivacyPolicy() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowPrivacyPolicy();
}
void KorvuManager::ShowChildUserProtocolDetail() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowChildUserProtocolDetail();
}
void KorvuManager::ShowChildPrivacyPolicyDetail() {
    if (PlatformSdk* sdk = Library())
        sdk->ShowChildPrivacyPolicyDetail();
}
void KorvuManager::OnLevelStart(const std::string& levelId) {
    if (PlatformSdk* sdk = Library())
        sdk->OnLevelStart(levelId);
}
void KorvuManager::OnLevelGiveUp(const std::string& levelId) {
    if (PlatformSdk* sdk = Library())
        sdk->OnLevelGiveUp(levelId);
}
void KorvuManager::OnLevelFailed(const std::string& levelId) {
    if (PlatformSdk* sdk = Library())
        sdk->OnLevelFailed(levelId);
}
void KorvuManager::OnLevelFinish(const std::string& levelId) {
    if (PlatformSdk* sdk = Library())
        sdk->OnLevelFinish(levelId);
}
void KorvuManager::OnUnlockLevel(const std::string& levelId) {
    if (PlatformSdk* sdk = Library())
        sdk->OnUnlockLevel(levelId);
}
void KorvuManager::SetBlockAd(bool block) {
    if (PlatformSdk* sdk = Library())
        sdk->SetBlockAd(block);
}
void KorvuManager::SetPlayingGame(bool playing) {
    if (PlatformSdk* sdk = Library())
        sdk->SetPlayingGame(playing);
}

void KorvuManager::ExitSDK() {
    if (PlatformSdk* sdk = Library()) {
        // The library decides how the game ends; the return keeps Quit from running as well.
        sdk->ExitSDK();
        return;
    }
    if (!engine::Application::isMobilePlatform())
        engine::Application::Quit();
}

KorvuManager& KorvuManager::Instance() {
    if (!gInstance) {
        engine::GameObject* object = engine::Instantiate(kTemplate);
        object->SetName(kObjectName);
        engine::DontDestroyOnLoad(object);
        // If the template already carries the component and its Awake has run, gInstance is set by
        // now. Adding another would leave two receivers on the object, each answering the same
        // message.
        if (!gInstance)
            gInstance = object->AddComponent<KorvuManager>();
    }
    return *gInstance;
}

void KorvuManager::Awake() {
    // The bridge that woke last is the live one, whether it came from Instance() or from a scene.
    gInstance = this;
    if (!MyTools::IsPhonePlatform())
        isIncludeAd = true;
    OnMessage("OnIncludeAd", [this](const std::string& text) { OnIncludeAd(text); });
    OnMessage("OnRateRewarde", [this](const std::string& text) { OnRateRewarde(text); });
    OnMessage("OnShareRewarde", [this](const std::string&) { OnShareRewarde(); });
}

void KorvuManager::OnDestroy() {
    // A bridge that has been replaced must not clear the reference to its successor.
    if (gInstance.get() == this)
        gInstance = nullptr;
}

// With a library both the flag and the remote switch must be on; without one the flag alone
// decides, and Awake has set it.
bool KorvuManager::CanBeShowRewardAds() const {
    if (!MyTools::IsPhonePlatform())
        return isIncludeAd;
    return isIncludeAd && GetSwitchState(kRewardSwitch);
}

void KorvuManager::GotoMarket() {
    if (PlatformSdk* sdk = Library()) {
        sdk->GotoMarket();
        return;
    }
    // No library will send OnRateRewarde here, so the handler is called directly; Instance() makes
    // the bridge first if needed.
    Instance().OnRateRewarde("");
}

// Text that does not parse as a bool leaves the flag as it was.
void KorvuManager::OnIncludeAd(const std::string& text) {
    if (const auto value = TextParse::ParseBool(text))
        isIncludeAd = *value;
}

void KorvuManager::OnRateRewarde(const std::string&) {
    // From the middle of the HUD, where the store page closed.
    HandleManager::OnRewardFly(FlyResType::silver, kRateRewardIcons);
    // The 10 flying icons are only the show: the balance grows by rewarded_rateValue, 50000 unless
    // changed. Saving comes after adding, so that the stored currency includes the reward.
    BeanManager& beans = BeanManager::Instance();
    beans.AddPlayerSilver(rewarded_rateValue);
    beans.SavePlayerCurrency();
}
