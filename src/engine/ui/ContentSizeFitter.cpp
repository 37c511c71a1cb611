/*
 * Sets a rectangle to the preferred size that LayoutGroup reports on the chosen axes and keeps its
 * present size on the other.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(ContentSizeFitter) {
    // The numbers follow the order of FitMode; reordering the enum would change what the names
    // load as.
    type.Enum("horizontalFit", &ContentSizeFitter::horizontalFit,
              {{"Unconstrained", 0}, {"PreferredSize", 1}})
        .Enum("verticalFit", &ContentSizeFitter::verticalFit,
              {{"Unconstrained", 0}, {"PreferredSize", 1}});
}

void ContentSizeFitter::Apply(RectTransform& self) const {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)
        return;
    const Vec2 preferred = LayoutGroup::PreferredSizeOf(self);
    Vec2 s = self.size();
    if (horizontalFit == FitMode::PreferredSize)
        s.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize)
        s.y = preferred.y;
    // A rectangle that already fits is not written again.
    if (s != self.size())
        self.SetSize(s);
}

}  // namespace engine
