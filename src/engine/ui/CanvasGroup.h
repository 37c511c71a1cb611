#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// Settings shared by a UI subtree: its alpha multiplies every graphic below; with
// blocksRaycasts off nothing below catches the pointer; with interactable off no button or
// toggle below reacts. ignoreParentGroups starts the subtree afresh.
class CanvasGroup : public Component {
  public:
    CanvasGroup() { ++epoch_; }
    ~CanvasGroup() override { ++epoch_; }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Rises whenever a group is made or freed: kept lists of the groups above an element
    // (widgets ask every frame whether they react) are good while it holds.
    static uint64_t epoch() { return epoch_; }

  private:
    static inline uint64_t epoch_ = 1;
};

}  // namespace engine
