/*
 * Fills a text from the language table by key. It listens for language changes only while enabled,
 * and also answers the messages "updateText" and "changeLanguage", the second using the
 * component's own language instead of the player's.
 */
#include "game/ui/MyText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/TextFields.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LanguageMananger.h"

namespace {
const std::vector<std::pair<std::string, int>>& LanguageNames() {
    // Built once on first use; each name's position in kLanguageNames is its enum value.
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < kLanguageCount; ++i)
            out.emplace_back(std::string(kLanguageNames[static_cast<size_t>(i)]), i);
        return out;
    }();
    return names;
}
}  // namespace

REGISTER_COMPONENT(MyText) {
    engine::RegisterTextFields(type);
    type.Enum("language", &MyText::language, LanguageNames())
        .Field("key_language", &MyText::key_language);
}

void MyText::Awake() {
    Text::Awake();
    OnMessage("updateText", [this](const std::string&) { updateText(); });
    OnMessage("changeLanguage", [this](const std::string&) { changeLanguage(); });
}

void MyText::OnEnable() {
    // Read again on every enable, because a language change made while this was disabled went
    // unheard.
    updateText();
    // Beyond the one look when enabled: a language switched in the settings shows at once.
    if (languageSubscription_ == 0)
        languageSubscription_ = HandleManager::SubscribeLanguageModify([this] { updateText(); });
}

void MyText::OnDisable() {
    // Zero means not subscribed, which keeps repeated enabling or disabling from subscribing or
    // unsubscribing twice.
    if (languageSubscription_ != 0)
        HandleManager::UnsubscribeLanguageModify(languageSubscription_);
    languageSubscription_ = 0;
}

void MyText::updateText() {
    try {
        SetText(LanguageMananger::Instance().getText(key_language));
    } catch (const LanguageError&) {
    }
}

void MyText::changeLanguage() {
    try {
        SetText(LanguageMananger::Instance().getText(language, key_language));
    } catch (const LanguageError& e) {
        engine::Log::Error(std::string("Error : Key is Wrong!\n") + e.what());
    }
}
