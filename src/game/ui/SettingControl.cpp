/*
 * Runs the settings scene. Awake finds the parts by path and binds the buttons; Start then copies
 * the current switches into the toggles, begins listening to them and plays the opening animation.
 * The language, about and cloud panels open and close through ShowPanel and HidePanel, and each
 * open panel adds its own closer to the back-key stack. One cloud panel serves both saving and
 * loading, with isCloudSave telling the confirm button which was asked for. A successful load
 * leaves through ProgressReload::Reload.
 */
#include "game/ui/SettingControl.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimation.h"
#include "game/audio/MusicControl.h"
#include "game/audio/MusicName.h"
#include "game/audio/SoundName.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/GameVersion.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/SceneName.h"
#include "game/framework/Utils.h"
#include "game/framework/ViewTools.h"
#include "game/platform/KorvuManager.h"
#include "game/save/SaveFile.h"
#include "game/ui/MyTextLanguageExtension.h"
#include "game/ui/ProgressReload.h"

REGISTER_COMPONENT(SettingControl) {
    type.Field("CheckOffSet", &SettingControl::CheckOffSet)
        .Field("checkChangTime", &SettingControl::checkChangTime);
}

namespace {
// These must match the animation names the scene's UiAnimation parts know; the screen and its
// panels share them.
constexpr const char* kShow = "UI Show";
constexpr const char* kClose = "UI Close";
constexpr const char* kAboutSwitch = "kefu";
}  // namespace

// Instance points at the screen from here until OnDestroy.
void SettingControl::Awake() {
    Instance = this;
    FindParts();
    BindButtons();
    if (p_about)
        p_about->SetActive(false);
    // The about button is shown only when the platform reports its switch as on.
    if (bt_about)
        bt_about->SetActive(KorvuManager::GetSwitchState(kAboutSwitch));
}

// An object that is not found leaves its reference null, which is why the other methods test a
// part before using it. Moving or renaming an object in the scene means changing its path here as
// well.
void SettingControl::FindParts() {
    const engine::Transform* root = &transform();
    auto object = [root](const char* path) -> engine::GameObject* {
        const engine::Transform* at = root->Find(path);
        return at != nullptr ? &at->gameObject() : nullptr;
    };
    p_mask = object("p_mask");
    p_about = object("p_about");
    p_language = object("p_language");
    p_cloud = object("p_cloud");
    bt_about = object("p_mask/i_back/bt_about");
    toggle_music = Utils::Find<engine::Toggle>(root, "p_mask/i_back/toggle_music");
    toggle_sound = Utils::Find<engine::Toggle>(root, "p_mask/i_back/toggle_sound");
    trans_checkMusic = object("p_mask/i_back/toggle_music/trans_checkMusic");
    trans_checkSound = object("p_mask/i_back/toggle_sound/trans_checkSound");
    t_cloudSave = Utils::Find<engine::Text>(root, "p_cloud/i_back/t_cloudSave");
    t_gameVersion = Utils::Find<engine::Text>(root, "p_mask/i_back/t_gameVersion");
    anim_setting = Utils::Find<engine::UiAnimation>(root, "p_mask");
    anim_cloud = Utils::Find<engine::UiAnimation>(root, "p_cloud");
    anim_about = Utils::Find<engine::UiAnimation>(root, "p_about");
    anim_language = Utils::Find<engine::UiAnimation>(root, "p_language");
    t_languageName =
        Utils::Find<MyTextLanguageExtension>(root, "p_mask/i_back/bt_language/t_languageName");
}

// Looks up each path in the table and makes a tap call the method beside it. A path with no button
// is skipped, so a scene without one of them still works.
void SettingControl::BindButtons() {
    // The scene names the buttons; their taps call the operations of the same names.
    struct Binding {
        const char* path;
        void (SettingControl::*click)();
    };
    const Binding bindings[] = {
        {"p_mask/bt_closeBack", &SettingControl::click_close},
        {"p_mask/i_back/bt_language", &SettingControl::click_language},
        {"p_mask/i_back/bt_about", &SettingControl::click_about},
        {"p_mask/i_back/bt_cloudSave", &SettingControl::click_cloudSave},
        {"p_mask/i_back/bt_cloudLoad", &SettingControl::click_cloudLoad},
        {"p_language/i_back/bt_closeLanguage", &SettingControl::click_closeLanguage},
        {"p_language/i_back/bt_chinese", &SettingControl::click_chinese},
        {"p_language/i_back/bt_english", &SettingControl::click_english},
        {"p_about/i_back/bt_closeAbout", &SettingControl::click_closeAbout},
        {"p_about/i_back/bt_contact", &SettingControl::click_contact},
        {"p_cloud/i_back/bt_closeCloud", &SettingControl::click_closeCloud},
        {"p_cloud/i_back/bt_confrimCloud", &SettingControl::click_confrimCloud},
    };
    for (const Binding& b : bindings) {
        if (auto* button = Utils::Find<engine::Button>(&transform(), b.path)) {
            // The listener runs long after the table and the loop variable are gone, so it takes
            // its own copy of the method pointer.
            const auto click = b.click;
            button->onClick.AddListener([this, click] { (this->*click)(); });
        }
    }
}

void SettingControl::Start() {
    // The toggles take the current switches silently and before the listeners are added. A notice
    // at this point would play the click and save the settings merely because the screen opened.
    if (toggle_music)
        toggle_music->SetIsOnWithoutNotify(MusicControl::isMusicOn == 1);
    if (toggle_sound)
        toggle_sound->SetIsOnWithoutNotify(MusicControl::isSoundOn == 1);
    // On opening, the knobs jump to their places without a tween.
    MoveKnob(trans_checkMusic.get(), MusicControl::isMusicOn == 1, false);
    MoveKnob(trans_checkSound.get(), MusicControl::isSoundOn == 1, false);
    if (toggle_music)
        toggle_music->onValueChanged.AddListener([this](bool on) { showMusicSwitch(on); });
    if (toggle_sound)
        toggle_sound->onValueChanged.AddListener([this](bool on) { showSoundSwitch(on); });
    // The screen's own closer goes on the stack first, so the closers of panels opened later lie
    // above it.
    if (p_mask) {
        FrameworkInit::closeList.push_back(
            std::make_shared<CloseFunc>(p_mask.get(), [this] { click_close(); }));
    }
    if (t_gameVersion)
        t_gameVersion->SetText(std::string("v") + GameVersion());
    if (t_languageName && LanguageMananger::gameLanguage != Language::chinese)
        t_languageName->changeLanguage();  // the label names the language in use
    ShowLanguageMarks();
    if (anim_setting)
        anim_setting->Play(kShow);
}

// Instance is cleared only while it still points here; if another settings screen has taken it in
// its own Awake, that one stays.
void SettingControl::OnDestroy() {
    if (Instance.get() == this)
        Instance = nullptr;
}

void SettingControl::PlayClick() {
    MusicControl::Instance().playSound(SoundName::ui_click);
}

// Only x changes: with CheckOffSet at 32 the knob goes to 32 for on and to -32 for off, measured
// from the toggle's centre. A missing knob is ignored.
void SettingControl::MoveKnob(engine::GameObject* knobObject, bool isOn, bool animate) {
    if (knobObject == nullptr)
        return;
    engine::Transform* knob = &knobObject->transform();
    const float x = isOn ? CheckOffSet : -CheckOffSet;
    if (!animate) {
        engine::Vec3 p = knob->localPosition();
        p.x = x;
        knob->SetLocalPosition(p);
        return;
    }
    // After a quick second tap the earlier tween may still be running, and the two would pull the
    // knob in opposite directions.
    engine::Tweens::Kill(*knob);
    engine::Tween::LocalMoveX(*knob, x, checkChangTime);
}

// Called by the toggle with its new state. The flag changes before SaveSound, so the new choice is
// what gets stored.
void SettingControl::showMusicSwitch(bool isOn) {
    PlayClick();
    MusicControl::isMusicOn = isOn ? 1 : 0;
    if (isOn)
        MusicControl::Instance().playMusic(MusicName::bg_lobby);
    else
        MusicControl::Instance().stopMusic();
    MusicControl::SaveSound();
    MoveKnob(trans_checkMusic.get(), isOn, true);
}

// The click is played only when switching off, and before the flag drops, while sound still counts
// as on. Switching on makes no click here.
void SettingControl::showSoundSwitch(bool isOn) {
    if (isOn) {
        MusicControl::isSoundOn = 1;
    } else {
        PlayClick();
        MusicControl::isSoundOn = 0;
    }
    MusicControl::SaveSound();
    MoveKnob(trans_checkSound.get(), isOn, true);
}

// Shows a panel and registers its close method, so the back key takes the same path as the panel's
// close button, click and animation included. The panel is made active before its animation is
// played.
void SettingControl::ShowPanel(engine::GameObject* panel, engine::UiAnimation* anim,
                               void (SettingControl::*close)()) {
    if (panel != nullptr) {
        panel->SetActive(true);
        // The back key closes the top panel before the screen.
        FrameworkInit::closeList.push_back(
            std::make_shared<CloseFunc>(panel, [this, close] { (this->*close)(); }));
    }
    if (anim != nullptr)
        anim->Play(kShow);
}

// The closing is finished by a coroutine that gets the animation and the panel, so callers must
// not count on the panel being gone when this returns.
void SettingControl::HidePanel(engine::GameObject* panel, engine::UiAnimation* anim) {
    if (anim != nullptr)
        anim->Play(kClose);
    StartCoroutine(MyTools::CloseView(anim, panel));
}

void SettingControl::click_language() {
    PlayClick();
    ShowPanel(p_language.get(), anim_language.get(), &SettingControl::click_closeLanguage);
}

void SettingControl::click_closeLanguage() {
    PlayClick();
    HidePanel(p_language.get(), anim_language.get());
}

void SettingControl::click_about() {
    PlayClick();
    ShowPanel(p_about.get(), anim_about.get(), &SettingControl::click_closeAbout);
}

void SettingControl::click_closeAbout() {
    PlayClick();
    HidePanel(p_about.get(), anim_about.get());
}

// The flag set here is what click_confrimCloud goes by, so it has to be set each time the shared
// panel opens.
void SettingControl::click_cloudSave() {
    PlayClick();
    isCloudSave = true;
    if (t_cloudSave)
        t_cloudSave->SetText(LanguageMananger::Tr(kCloudSaveAsk));
    ShowPanel(p_cloud.get(), anim_cloud.get(), &SettingControl::click_closeCloud);
}

void SettingControl::click_cloudLoad() {
    PlayClick();
    isCloudSave = false;
    // The question names the newest save file, so the player sees what would replace the progress.
    // With no file, the text names the folder to put one in, and the panel opens all the same.
    if (t_cloudSave) {
        const auto newest = SaveFile::Newest();
        t_cloudSave->SetText(
            newest ? LanguageMananger::Tr(kCloudLoadAsk) + "\n" + newest->filename().string()
                   : LanguageMananger::Tr(kCloudNoFile) + "\n" + SaveFile::Folder().string());
    }
    ShowPanel(p_cloud.get(), anim_cloud.get(), &SettingControl::click_closeCloud);
}

void SettingControl::click_closeCloud() {
    PlayClick();
    HidePanel(p_cloud.get(), anim_cloud.get());
}

// Saves or loads according to isCloudSave. The result goes into message and is shown in the panel,
// which stays open; only a successful load returns early. The newest file is looked up again here,
// so a file added since the panel opened is the one that gets loaded.
void SettingControl::click_confrimCloud() {
    PlayClick();
    std::string message;
    if (isCloudSave) {
        const auto file = SaveFile::Folder() / SaveFile::FileName();
        // A failed export becomes a message with its reason, so the player stays on the screen.
        try {
            SaveFile::ExportTo(file);
            message = LanguageMananger::Tr(kCloudSaved) + "\n" + file.string();
        } catch (const SaveFileError& e) {
            message = LanguageMananger::Tr(kCloudSaveFailed) + "\n" + e.what();
        }
    } else if (const auto newest = SaveFile::Newest()) {
        try {
            SaveFile::ImportFrom(*newest);
            message = LanguageMananger::Tr(kCloudLoaded);
            // The success text is set here because the return below skips the shared assignment at
            // the end.
            if (t_cloudSave)
                t_cloudSave->SetText(message);
            ProgressReload::Reload();  // the hospital opens again with the file's progress
            return;
        } catch (const std::exception& e) {
            message = LanguageMananger::Tr(kCloudFailed) + "\n" + e.what();
        }
    } else {
        message = LanguageMananger::Tr(kCloudNoFile) + "\n" + SaveFile::Folder().string();
    }
    if (t_cloudSave)
        t_cloudSave->SetText(message);
}

void SettingControl::click_contact() {
    PlayClick();
}

void SettingControl::click_rate() {
    PlayClick();
}

void SettingControl::click_closeGuide() {
    PlayClick();
}

// Closes the whole screen. Unlike HidePanel, it also gives the coroutine the scene's name, because
// here the settings scene has to go and not just a panel.
void SettingControl::click_close() {
    PlayClick();
    if (anim_setting)
        anim_setting->Play(kClose);
    StartCoroutine(MyTools::CloseView(anim_setting, p_mask, true, SceneName::Setting));
}

void SettingControl::click_chinese() {
    ChooseLanguage(static_cast<int>(Language::chinese));
}

void SettingControl::click_english() {
    ChooseLanguage(static_cast<int>(Language::english));
}

// Choosing the language already in use gives the click and changes nothing else.
void SettingControl::ChooseLanguage(int language) {
    PlayClick();
    const Language chosen = static_cast<Language>(language);
    if (chosen == LanguageMananger::gameLanguage)
        return;
    // The language is switched first because the marks, refreshed below, are read from
    // gameLanguage.
    LanguageMananger::SetGameLanguage(chosen);
    if (t_languageName)
        t_languageName->changeLanguage();
    ShowLanguageMarks();
}

// Exactly one choice is marked: English when it is in use, and Chinese for any other value. A mark
// missing from the scene is passed over.
void SettingControl::ShowLanguageMarks() {
    const bool english = LanguageMananger::gameLanguage == Language::english;
    if (const engine::Transform* mark = transform().Find("p_language/i_back/bt_chinese/i_check"))
        mark->gameObject().SetActive(!english);
    if (const engine::Transform* mark = transform().Find("p_language/i_back/bt_english/i_check"))
        mark->gameObject().SetActive(english);
}
