#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/config/Customer.h"
#include "game/ui/WindowBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The window "p_newGuest" that introduces a patient type when its first patient walks in: head,
// name, description and up to four lines (0 prestige needed, 1 facilities, 2 illnesses,
// 3 skill). Closing it for the first patient type (group 101) reports finish_tutorial.
class NewGuestWindowControl : public WindowBase {
  public:
    static constexpr int kTutorialGuestGroup = 101;
    static constexpr int kLineCount = 4;

    Customer data;
    std::string str_1 = "来访需要的设施：";
    std::string str_2 = "来访治疗的病症：";
    engine::Ref<engine::Image> i_head;
    engine::Ref<engine::Text> t_name;
    engine::Ref<engine::Text> t_description;
    std::vector<engine::Ref<engine::GameObject>> view_items;
    std::vector<engine::Ref<engine::Text>> t_items;

    void ShowWindnow(const Customer& customer);
    void Close() override;
    void Initialize() override {}

    // The texts of the four lines for a patient type; empty where a line stays hidden.
    std::vector<std::string> InformationLines(const Customer& customer) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void ShowLine(size_t index, const std::string& text);
    // Shown lines follow one another down to the last line's place, so a hidden line leaves no
    // gap: the frame's top and everything above the lines come down with them, while the button
    // and the frame's bottom stay where they are (scripts and fingers find "知道了" there).
    void StackLines();

    // The template's layout, taken before anything is moved.
    struct Layout {
        engine::Ref<engine::RectTransform> back;
        std::vector<engine::Ref<engine::RectTransform>> lines;
        std::vector<std::pair<engine::Ref<engine::RectTransform>, engine::Vec2>> above;
        engine::Vec2 backPosition, backSize, firstLine;
        float lineStep = 0;
    };
    Layout layout_;
};
