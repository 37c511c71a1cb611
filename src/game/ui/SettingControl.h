#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
class Transform;
class UiAnimation;
}  // namespace engine
class MyTextLanguageExtension;

// The settings screen, a scene of its own over the hospital: music and sound switches, the
// about, language and cloud-save panels, the platform buttons and the version. Its parts are
// found by name under the scene's root.
class SettingControl : public engine::Component {
  public:
    static inline engine::Ref<SettingControl> Instance;

    engine::Ref<engine::GameObject> p_mask;
    engine::Ref<engine::GameObject> p_about;
    engine::Ref<engine::GameObject> bt_about;
    engine::Ref<engine::GameObject> p_language;
    engine::Ref<engine::GameObject> p_cloud;
    engine::Ref<engine::Toggle> toggle_music;
    engine::Ref<engine::Toggle> toggle_sound;
    // The knobs' objects (their transforms move).
    engine::Ref<engine::GameObject> trans_checkMusic;
    engine::Ref<engine::GameObject> trans_checkSound;
    engine::Ref<engine::Text> t_cloudSave;
    engine::Ref<engine::Text> t_gameVersion;
    engine::Ref<engine::UiAnimation> anim_setting;
    engine::Ref<engine::UiAnimation> anim_cloud;
    engine::Ref<engine::UiAnimation> anim_about;
    engine::Ref<engine::UiAnimation> anim_language;
    engine::Ref<MyTextLanguageExtension> t_languageName;

    float CheckOffSet = 32;        // knob distance from the toggle's centre
    float checkChangTime = 0.15f;  // knob travel time
    bool isCloudSave = false;      // which cloud panel is open

    // The cloud panel's texts (in Chinese; shown in the player's language).
    static constexpr const char* kCloudSaveAsk = "把全部进度存成一个文件，可以留着或带到别的设备。";
    static constexpr const char* kCloudLoadAsk = "读取存档文件会替换现在的全部进度，确定吗？";
    static constexpr const char* kCloudSaved = "进度已保存到：";
    static constexpr const char* kCloudLoaded = "存档已读取！";
    static constexpr const char* kCloudNoFile = "没有找到存档文件，请放在这个文件夹：";
    static constexpr const char* kCloudFailed = "存档没有读取，当前进度不变：";
    static constexpr const char* kCloudSaveFailed = "存档没有保存：";

    void showMusicSwitch(bool isOn);
    void showSoundSwitch(bool isOn);
    void click_language();
    void click_closeLanguage();
    void click_about();
    void click_closeAbout();
    void click_close();
    void click_cloudSave();
    void click_cloudLoad();
    void click_closeCloud();
    void click_confrimCloud();
    void click_contact();
    void click_rate();
    void click_closeGuide();
    // The language panel's choices: every text switches at once and the choice is kept.
    void click_chinese();
    void click_english();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void BindButtons();
    void ShowPanel(engine::GameObject* panel, engine::UiAnimation* anim,
                   void (SettingControl::*close)());
    void HidePanel(engine::GameObject* panel, engine::UiAnimation* anim);
    void MoveKnob(engine::GameObject* knob, bool isOn, bool animate);
    void ChooseLanguage(int language);
    void ShowLanguageMarks();
    void PlayClick();
};
