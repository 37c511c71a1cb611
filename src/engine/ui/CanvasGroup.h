#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings shared by a UI subtree: its alpha multiplies every graphic below; with
// blocksRaycasts off nothing below catches the pointer; with interactable off no button or
// toggle below reacts. ignoreParentGroups starts the subtree afresh.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
