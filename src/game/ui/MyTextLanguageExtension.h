#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A label that flips between two language names on each changeLanguage ("English",
// "简体中文", …). It only names a language; choosing one is the language panel's business.
class MyTextLanguageExtension : public engine::Component {
  public:
    std::string str_cn = "简体中文";
    std::string str_en = "English";
    bool isChinses = true;
    engine::Ref<engine::Text> t_text;

    void changeLanguage();

    void Awake() override;
    void Start() override;
};
