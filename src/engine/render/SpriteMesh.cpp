/*
 * Builds the vertices and indices for a picture, either as one quad or as a three by three grid
 * that keeps its borders at a fixed size. Both paths append to the caller's lists through one quad
 * helper and never clear them, so several pictures can share a buffer.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>

namespace engine {

namespace {
void AddQuad(std::vector<LocalVertex>& vertices, std::vector<uint32_t>& indices, Vec2 min, Vec2 max,
             Vec2 uvMin, Vec2 uvMax) {
    // Indices count from the vertices already in the list, so a second quad starts at 4 and uses
    // 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(vertices.size());
    // uvMin is the top-left texture corner: top edge is max.y.
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}});
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}
}  // namespace

void SpriteMesh::Simple(Vec2 size, Vec2 pivot, std::vector<LocalVertex>& vertices,
                        std::vector<uint32_t>& indices) {
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    AddQuad(vertices, indices, min, min + size, {0, 0}, {1, 1});
}

void SpriteMesh::Sliced(Vec2 size, Vec2 pivot, const SpriteInfo& info, float unitsPerPixel,
                        std::vector<LocalVertex>& vertices, std::vector<uint32_t>& indices) {
    if (!info.sliced() || info.size.x <= 0 || info.size.y <= 0) {
        Simple(size, pivot, vertices, indices);
        return;
    }
    float left = info.borderLeft * unitsPerPixel;
    float right = info.borderRight * unitsPerPixel;
    float top = info.borderTop * unitsPerPixel;
    float bottom = info.borderBottom * unitsPerPixel;
    const float absW = std::abs(size.x);
    const float absH = std::abs(size.y);
    // Borders wider than the picture shrink by one factor: 0.2 and 0.3 in a width of 0.25 give k =
    // 0.5, so 0.1 and 0.15, leaving no middle column.
    if (left + right > absW && left + right > 0) {
        const float k = absW / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > absH && top + bottom > 0) {
        const float k = absH / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    const float xs[4] = {min.x, min.x + left, min.x + absW - right, min.x + absW};
    const float ys[4] = {min.y, min.y + bottom, min.y + absH - top, min.y + absH};
    // The texture cuts use the unshrunk border, so a squeezed border still shows its whole band:
    // 20 of 100 pixels stays u = 0.2.
    const float us[4] = {0, info.borderLeft / info.size.x, 1 - info.borderRight / info.size.x, 1};
    // v runs down the texture: the bottom row of quads samples its bottom band.
    const float vs[4] = {1, 1 - info.borderBottom / info.size.y, info.borderTop / info.size.y, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns or rows without extent, such as a missing border or a squeezed-out middle,
            // add no quad.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            AddQuad(vertices, indices, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                    {us[col], vs[row + 1]}, {us[col + 1], vs[row]});
        }
    }
}

}  // namespace engine
