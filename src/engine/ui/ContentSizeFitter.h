#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Sizes its rectangle to its preferred size on the chosen axes: a scroll view's content that
// grows with its layout group.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply(RectTransform& self) const;
};

}  // namespace engine
