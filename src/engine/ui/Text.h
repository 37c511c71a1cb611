#pragma once

#include <functional>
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
    // The text as drawn: the installed localizer's version of `text`, or `text` itself.
    const std::string& shownText() const;

    // Puts the player's language over the texts the game knows: given a text, the one to
    // draw instead, or null to draw it as it is. An empty function removes it.
    using Localizer = std::function<const std::string*(const std::string&)>;
    static void SetLocalizer(Localizer localizer);

    void Draw(const UiDrawContext& context) override;
};

}  // namespace engine
