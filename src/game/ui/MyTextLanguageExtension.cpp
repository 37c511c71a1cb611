/*
 * Flips a label between two fixed strings on each "changeLanguage" message.
 */
#include "game/ui/MyTextLanguageExtension.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(MyTextLanguageExtension) {
    type.Field("str_cn", &MyTextLanguageExtension::str_cn)
        .Field("str_en", &MyTextLanguageExtension::str_en);
}

void MyTextLanguageExtension::Awake() {
    OnMessage("changeLanguage", [this](const std::string&) { changeLanguage(); });
    // Found early, so the settings screen can set the label before this starts.
    t_text = gameObject().GetComponent<engine::Text>();
}

void MyTextLanguageExtension::Start() {
    // Without a text beside it the component has nothing to do and removes itself.
    if (!t_text)
        engine::Destroy(this);
}

void MyTextLanguageExtension::changeLanguage() {
    if (!t_text)
        return;
    // Flipped before use: starting from true, the first call shows str_en and the second str_cn.
    isChinses = !isChinses;
    t_text->SetText(isChinses ? str_cn : str_en);
}
