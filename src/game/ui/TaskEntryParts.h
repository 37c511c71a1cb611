#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The parts a task list entry finds under itself: the claim button, the "in progress / taken"
// label, the title, the progress bar and text, and the reward.
struct TaskEntryParts {
    engine::Ref<engine::GameObject> unused;
    engine::Ref<engine::Text> unusedText;
    engine::Ref<engine::Button> getbtn;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> schedule;
    engine::Ref<engine::GameObject> awardinfo;
    engine::Ref<engine::Image> awardicon;
    engine::Ref<engine::Text> awardnum;

    // Throws std::runtime_error naming the entry and the part when one is missing.
    static TaskEntryParts Find(const engine::GameObject& entry);
    // Shows the claim button, or the label with its text.
    void ShowClaim(bool canClaim, const char* label) const;
};
