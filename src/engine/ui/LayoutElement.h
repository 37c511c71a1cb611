#pragma once

#include "engine/core/Component.h"

namespace engine {

// What a layout group should take for this child: its preferred size on either axis (a
// negative value leaves the rectangle's own size), or nothing at all with ignoreLayout.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
