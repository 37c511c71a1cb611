/*
 * Places a group's children in a row or column, with vertical() choosing the axis. Children()
 * picks and orders the participants for both measuring and arranging, so the two agree on who
 * counts. PreferredSize and PreferredSizeOf call each other to measure nested groups from the
 * inside out. Arrange then fixes the sizes, shares out spare space and writes each child's
 * anchors, size and position; it does not resize the group itself.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Column (0 left, 0.5 centre, 1 right) and row (0 upper, 0.5 middle, 1 lower) of an alignment.
float ColumnOf(TextAlign a) {
    // The enum runs row by row in threes: value 5 gives column 5 % 3 = 2, so 1 (right), and row 5
    // / 3 = 1, so 0.5 (middle). Reordering it would break both functions.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float RowOf(TextAlign a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr)
            continue;
        if (const auto* element = child->GetComponent<LayoutElement>();
            element != nullptr && element->enabled() && element->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    if (reverseArrangement)
        std::reverse(out.begin(), out.end());
    return out;
}

Vec2 LayoutGroup::PreferredSizeOf(RectTransform& rect) {
    // Later sources win: the current size, then an enabled nested group's measurement, then an
    // enabled LayoutElement. The element overrides each axis separately, and a negative value
    // keeps what was found before.
    Vec2 s = rect.size();
    if (const auto* group = rect.GetComponent<LayoutGroup>(); group && group->enabled())
        s = group->PreferredSize();
    if (const auto* element = rect.GetComponent<LayoutElement>(); element && element->enabled()) {
        if (element->preferredWidth >= 0)
            s.x = element->preferredWidth;
        if (element->preferredHeight >= 0)
            s.y = element->preferredHeight;
    }
    return s;
}

Vec2 LayoutGroup::ChildSize(RectTransform& child, Vec2 inner) const {
    const Vec2 own = child.size();
    // Measuring may walk a whole nested group, so it is skipped when neither axis is controlled.
    const bool needPreferred = childControlWidth || childControlHeight;
    const Vec2 preferred = needPreferred ? PreferredSizeOf(child) : own;
    Vec2 s{childControlWidth ? preferred.x : own.x, childControlHeight ? preferred.y : own.y};
    // Across the row, force-expand fills the inner size.
    if (vertical() && childControlWidth && childForceExpandWidth)
        s.x = inner.x;
    // Expansion along the layout direction is left to Arrange, since it depends on the total of
    // all children.
    if (!vertical() && childControlHeight && childForceExpandHeight)
        s.y = inner.y;
    return s;
}

Vec2 LayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*> children = Children();
    float along = 0;
    float across = 0;
    for (RectTransform* child : children) {
        const Vec2 own = child->size();
        const Vec2 preferred =
            childControlWidth || childControlHeight ? PreferredSizeOf(*child) : own;
        // Force-expand is left out here, so the answer does not depend on the space this group has
        // now. A column of heights 30 and 50 with spacing 10 and vertical padding 20 in total
        // needs 110.
        const Vec2 s{childControlWidth ? preferred.x : own.x,
                     childControlHeight ? preferred.y : own.y};
        along += vertical() ? s.y : s.x;
        across = std::max(across, vertical() ? s.x : s.y);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (children.size() > 1)
        along += spacing * static_cast<float>(children.size() - 1);
    return vertical() ? Vec2{padding.horizontal() + across, padding.vertical() + along}
                      : Vec2{padding.horizontal() + along, padding.vertical() + across};
}

void LayoutGroup::Arrange(RectTransform& self) const {
    const std::vector<RectTransform*> children = Children();
    if (children.empty())
        return;
    const Vec2 outer = self.size();
    const Vec2 inner{outer.x - padding.horizontal(), outer.y - padding.vertical()};
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, inner));
        total += vertical() ? sizes.back().y : sizes.back().x;
    }
    total += spacing * static_cast<float>(children.size() - 1);

    const float innerAlong = vertical() ? inner.y : inner.x;
    const bool expandAlong = vertical() ? childControlHeight && childForceExpandHeight
                                        : childControlWidth && childForceExpandWidth;
    // Spare space is split equally, not in proportion to size. With 300 inside, children of 100
    // and 50 and spacing 10, the total is 160 and each gains 70: 170 + 120 + 10 = 300. Setting
    // total to the inner size then leaves no alignment offset.
    if (expandAlong && total < innerAlong) {
        const float extra = (innerAlong - total) / static_cast<float>(children.size());
        for (Vec2& s : sizes)
            (vertical() ? s.y : s.x) += extra;
        total = innerAlong;
    }

    const float col = ColumnOf(childAlignment);
    const float row = RowOf(childAlignment);
    // Distances from the group's left and top edges.
    float cursor =
        vertical() ? padding.top + (inner.y - total) * row : padding.left + (inner.x - total) * col;
    // The cursor starts at the aligned offset, which goes negative when the children overflow:
    // total 140 in 100, centred, starts 20 before the padding edge.
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vec2 s = sizes[i];
        float left = 0;
        float top = 0;
        if (vertical()) {
            left = padding.left + (inner.x - s.x) * col;
            top = cursor;
            cursor += s.y + spacing;
        } else {
            left = cursor;
            top = padding.top + (inner.y - s.y) * row;
            cursor += s.x + spacing;
        }
        const Vec2 pivot = child.pivot();
        // Both anchors sit at the parent's top-left corner, so the size delta is the full size and
        // y is negative going down. The position refers to the pivot: left 10, top 20, size 100 by
        // 40 and a centred pivot give (60, -40).
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(s);
        child.SetAnchoredPosition({left + s.x * pivot.x, -(top + s.y * (1 - pivot.y))});
    }
}

}  // namespace engine
