#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/framework/Language.h"

// A text whose content is the language table's entry `key_language`: in the player's language
// whenever it becomes enabled or the language changes, in `language` on changeLanguage.
class MyText : public engine::Text {
  public:
    Language language = Language::chinese;
    std::string key_language = "key_";

    // The entry in the player's language; a missing key or table leaves the text as it is.
    void updateText();
    // The entry in `language`; on failure the text stays and the error log says why.
    void changeLanguage();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int languageSubscription_ = 0;
};
