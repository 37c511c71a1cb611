#pragma once

namespace engine {

// Column and row of one node of a GridGraph; (0, 0) is the bottom-left node.
struct GridNode {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridNode&) const = default;
};

}  // namespace engine
