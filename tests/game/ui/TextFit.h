#pragma once

// Whether the shown texts of a window fit their rectangles in the game's font: the text laid
// out as the front end lays it out (the same line breaking, the font's own advances at the
// reference size), every line within the width and the lines within the height.

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/OffscreenRenderer.h"
#include "game/framework/LanguageMananger.h"

namespace windowtest {

// The design tables the game ships, for texts of every length the game shows.
inline std::map<std::string, std::string> ShippedTables() {
    std::map<std::string, std::string> tables;
    for (const char* name :
         {"Adorn", "Illness", "Customer", "Employee", "MainTask", "DailyTasks", "Achieve"}) {
        std::ifstream in(std::string(ACORN_ASSETS_DIR) + "/Datas/" + name + ".json");
        tables[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return tables;
}

// Runs `body` with the texts in Chinese and then in English; Chinese again afterwards.
inline void InEachLanguage(const std::function<void()>& body) {
    for (const Language language : {Language::chinese, Language::english}) {
        LanguageMananger::SetGameLanguage(language);
        body();
    }
    LanguageMananger::ResetForTests();
}

class TextFit {
  public:
    // Line height and glyph height of the font, as parts of its size, with some room.
    static constexpr float kLineSkip = 1.2f;
    static constexpr float kGlyphHeight = 1.05f;

    TextFit() : offscreen_(std::make_unique<frontend::OffscreenRenderer>(16, 16)) {}

    // "path: text" of every shown text under root that is wider or taller than its rectangle.
    std::vector<std::string> Overflowing(const engine::GameObject& root) {
        std::vector<std::string> out;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            // What is drawn: the player's language when it is not Chinese.
            const std::string& shown = text->shownText();
            if (shown.empty() || text->rectTransform() == nullptr)
                continue;
            const engine::Vec2 box = text->rectTransform()->size();
            const auto spans = text->rich ? engine::RichText::Parse(shown, text->color)
                                          : std::vector<engine::TextSpan>{{shown, text->color}};
            const int size = static_cast<int>(text->fontSize + 0.5f);
            const auto lines = engine::TextLayout::Break(
                spans, text->wrap ? box.x : 0,
                [&](char32_t c) { return offscreen_->drawer().texts().Measure(Encode(c), size); });
            float widest = 0;
            for (const auto& line : lines)
                widest = std::max(widest, line.width - HangingPunctuation(line, size));
            const float height =
                static_cast<float>(lines.size() - 1) * size * kLineSkip * text->lineSpacing +
                size * kGlyphHeight;
            if (widest > box.x + 0.5f || height > box.y + 0.5f) {
                std::ostringstream what;
                what << Path(text->gameObject()) << ": \"" << shown << "\" needs " << widest
                     << " x " << height << " in " << box.x << " x " << box.y;
                out.push_back(what.str());
            }
        }
        return out;
    }

  private:
    // A closing mark that the layout keeps at the end of a full line hangs past its edge into
    // the window's margin, as in print.
    float HangingPunctuation(const engine::TextLine& line, int size) {
        if (line.segments.empty())
            return 0;
        static const std::string kClosing = "，。！？、；：）」』】”’…,.!?;:)";
        const std::string& last = line.segments.back().text;
        if (last.empty())
            return 0;
        // The last character starts at the last byte that does not continue a sequence.
        size_t lead = last.size() - 1;
        while (lead > 0 && (static_cast<unsigned char>(last[lead]) & 0xC0) == 0x80)
            --lead;
        const std::string mark = last.substr(lead);
        if (kClosing.find(mark) == std::string::npos)
            return 0;
        return offscreen_->drawer().texts().Measure(mark, size);
    }

    static std::string Encode(char32_t c) {
        std::string s;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        return s;
    }
    static std::string Path(const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent())
            path = up->name() + "/" + path;
        return path;
    }

    std::unique_ptr<frontend::OffscreenRenderer> offscreen_;
};

}  // namespace windowtest
