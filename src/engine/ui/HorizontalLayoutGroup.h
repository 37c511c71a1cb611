#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    bool vertical() const override { return false; }
};

}  // namespace engine
