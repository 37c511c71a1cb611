/*
 * Boots the run in two steps, then serves the back key. Awake settles the flags from the scene and
 * the overrides and registers for platform messages; Start copies the flags to the shared
 * settings, prepares tables, save store and language, and then asks for the start scene. Update
 * polls the keys each frame, and a back press works on the static closeList, the same stack
 * CloseAllWindows empties.
 */
#include "game/boot/FrameworkInit.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/config/DataManager.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/LoadScene.h"
#include "game/framework/LoadingHUDControl.h"
#include "game/framework/TextParse.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/PhonePlatform.h"
#include "game/platform/PlatformSdk.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(FrameworkInit) {
    type.Enum("startScene", &FrameworkInit::startScene, SceneNameNames())
        .Field("isUseSdk", &FrameworkInit::isUseSdk)
        .Field("isDebug", &FrameworkInit::isDebug)
        .Field("isShowGuide", &FrameworkInit::isShowGuide)
        .Field("timeScale", &FrameworkInit::timeScale);
}

namespace {
// Open means active together with all its parents; CloseAllWindows tests only the object's own
// flag, so it also closes windows under a hidden parent.
bool IsOpen(const std::shared_ptr<CloseFunc>& entry) {
    return entry && entry->obj && entry->obj->activeInHierarchy();
}
}  // namespace

void FrameworkInit::Awake() {
    Instance = this;
    // An override without a value keeps the scene's flag. This has to happen before Start, which
    // copies the flags to the settings.
    if (overrides.isShowGuide)
        isShowGuide = *overrides.isShowGuide;
    if (overrides.isDebug)
        isDebug = *overrides.isDebug;
    if (isDebug)
        engine::Log::SetEnabled(true);
    // Registered before the flags are requested, so an answer that arrives at once finds its
    // handler.
    OnMessage("OnDebug", [this](const std::string& text) { OnDebug(text); });
    OnMessage("OnUseSdk", [this](const std::string& text) { OnUseSdk(text); });
    if (MyTools::IsPhonePlatform())
        PlatformSdk::Instance().RequestStartupFlags();
    engine::DontDestroyOnLoad(&gameObject());
}

void FrameworkInit::Start() {
    ::GameSettings& settings = DataManager::GameSettings();
    settings.isUseSdk = isUseSdk;
    settings.isDebug = isDebug;
    settings.isShowGuide = isShowGuide;

    engine::Time::SetTargetFrameRate(60);
    engine::Input::multiTouchEnabled = false;
    if (isDebug)
        engine::Time::SetTimeScale(static_cast<float>(timeScale));
    engine::Screen::sleepTimeout = -1;

    // The save store builds its default records from the tables, so the tables come first.
    DataManager::Instance();
    BeanManager::Instance();
    // A broken language table is said here, once, with its line.
    LanguageMananger::ApplyStartLanguage(overrides.language);

    // Comes last, so the settings, tables, save store and language are in place before the scene
    // is requested.
    LoadScene::loadSceneLoadingHUD(SceneNameText(startScene));
}

void FrameworkInit::Update() {
    // Backspace edits a focused text field instead of going back.
    const bool backspace =
        engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !engine::Input::textInputActive();
    if (backspace || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackKey();
    }
}

void FrameworkInit::OnDestroy() {
    // Another FrameworkInit may have taken Instance in its own Awake; the old one must not clear
    // it.
    if (Instance.get() == this)
        Instance = nullptr;
}

void FrameworkInit::OnDebug(const std::string& text) {
    if (const auto value = TextParse::ParseBool(text)) {
        // Both copies are written: Start copies the member over the settings, so an answer stored
        // only there would be lost if it came before Start.
        isDebug = *value;
        DataManager::GameSettings().isDebug = *value;
    }
}

void FrameworkInit::OnUseSdk(const std::string& text) {
    if (const auto value = TextParse::ParseBool(text)) {
        isUseSdk = *value;
        DataManager::GameSettings().isUseSdk = *value;
    }
}

void FrameworkInit::CloseAllWindows() {
    // A close operation may show or close windows of its own: walk what was there.
    const auto entries = std::move(closeList);
    // Emptied before the callbacks run, so an entry pushed by a close operation stays on the
    // stack.
    closeList.clear();
    for (const auto& entry : entries) {
        if (entry && entry->obj && entry->obj->activeSelf())
            entry->closeWindow();
    }
}

void FrameworkInit::CleanChilds(engine::GameObject& parent) {
    while (!parent.children().empty())
        engine::DestroyImmediate(parent.children().back().get());
}

void FrameworkInit::OnBackKey() {
    if (LoadingHUDControl::Instance)
        return;
    // Walks backwards so that an erase shifts only entries already checked; with three entries i
    // is 2, 1, 0, and the test before the decrement stops it from wrapping.
    for (size_t i = closeList.size(); i-- > 0;) {
        if (!IsOpen(closeList[i]))
            closeList.erase(closeList.begin() + static_cast<long>(i));
    }
    if (closeList.empty()) {
        KorvuManager::ExitSDK();
        return;
    }
    while (!closeList.empty()) {
        std::shared_ptr<CloseFunc> last = closeList.back();
        // Popped before closing, so the callback can push entries without losing them to this pop.
        closeList.pop_back();
        if (IsOpen(last)) {
            last->closeWindow();
            return;
        }
    }
}
