#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    bool vertical() const override { return true; }
};

}  // namespace engine
