#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text in a UI rectangle, laid out by the front end: wrapped inside the rectangle when `wrap`
// is set, aligned, with "<color=#RRGGBB>…</color>" spans when `rich` is set. fontSize is in
// reference pixels and follows the object's scale.
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool rich = true;
    float lineSpacing = 1;

    void SetText(std::string value) { text = std::move(value); }
    void Draw(const UiDrawContext& context) override;
};

}  // namespace engine
