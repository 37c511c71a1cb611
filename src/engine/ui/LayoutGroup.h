#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a row or a column, in sibling order, before the
// pointer is handled and before drawing on every frame something under the canvas changed (so
// moved, added and hidden children are followed at once). Children are anchored to the top-left
// corner of the group.
//
// Along the row, each child takes its own size, or with childControlWidth / childControlHeight
// its preferred size (LayoutElement, a nested group, else its own size). childForceExpand...
// with control stretches the children to fill the group: across the row to the full inner
// size, along it sharing the free space. childAlignment places the block when there is room.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0;
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // True for a column.
    virtual bool vertical() const = 0;
    // Padding plus the children along the row, and the largest child across it.
    Vec2 PreferredSize() const;
    // Sets the children's rectangles inside `self`, the group's own rectangle.
    void Arrange(RectTransform& self) const;

    // The preferred size of any element: its group's, else its LayoutElement's, else its size.
    static Vec2 PreferredSizeOf(RectTransform& rect);

  private:
    std::vector<RectTransform*> Children() const;
    Vec2 ChildSize(RectTransform& child, Vec2 inner) const;
};

}  // namespace engine
