/*
 * Builds image meshes by appending vertices and indices, so the caller clears the buffers when it
 * wants a fresh mesh. Rectangular shapes all go through AddQuad, while partial radial fills become
 * a triangle fan around the centre. Both take texture coordinates from UvAt, measured against the
 * full rectangle, so a partial shape crops the picture instead of squeezing it. Indices are offset
 * by the vertices already present.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vec2 UvAt(const Rect& r, Vec2 p) {
    // A zero-sized axis would divide by zero, so it maps to 0. The flip of v puts the picture's
    // top at the upper edge: in a 100 by 50 rectangle at the origin, (25, 50) gives u 0.25, v 0.
    const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {u, 1 - v};
}

void AddQuad(const Rect& full, const Rect& part, std::vector<LocalVertex>& vertices,
             std::vector<uint32_t>& indices) {
    // Callers rely on this to drop empty strips, such as those beside a hole that touches an edge.
    if (part.width <= 0 || part.height <= 0)
        return;
    const auto base = static_cast<uint32_t>(vertices.size());
    const Vec2 corners[4] = {{part.x, part.y + part.height},
                             {part.x + part.width, part.y + part.height},
                             {part.x + part.width, part.y},
                             {part.x, part.y}};
    for (const Vec2& c : corners)
        vertices.push_back({c, UvAt(full, c)});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

// Where the ray from the centre at `degrees` leaves the rectangle; angles are measured in the
// rectangle's own proportions, so a sweep is even on any aspect.
Vec2 Boundary(const Rect& r, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Stretches the direction until its longer component is 1, which lands on the edge: at 45
    // degrees both are about 0.707, t is about 1.414 and the point is a corner. The divisor is at
    // least about 0.707.
    const float t = 1.0f / std::max(std::abs(cs), std::abs(sn));
    const Vec2 c = r.Center();
    return {c.x + cs * t * r.width / 2, c.y + sn * t * r.height / 2};
}

void Radial(const Rect& r, float amount, int origin, bool clockwise,
            std::vector<LocalVertex>& vertices, std::vector<uint32_t>& indices) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The double modulo wraps negative origins too: -1 becomes 3, the left side.
    const float start = kStart[((origin % 4) + 4) % 4];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<Vec2> rim{Boundary(r, start)};
    // The corners sit at 45 + 90k degrees; take those strictly inside the sweep.
    float corner = clockwise ? 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f - 1.0f)
                             : 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f + 1.0f);
    // Without the corners the fan would cut across them. Clockwise from the bottom with amount
    // 0.25, start is -90 and sweep 90: the corner at -135 is added, -225 is too far, and the rim
    // ends at -180.
    while (std::abs(corner - start) < sweep) {
        rim.push_back(Boundary(r, corner));
        corner += 90.0f * dir;
    }
    rim.push_back(Boundary(r, start + dir * sweep));
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({r.Center(), UvAt(r, r.Center())});
    for (const Vec2& p : rim)
        vertices.push_back({p, UvAt(r, p)});
    // The centre is at base and rim point k at base + 1 + k, so n rim points give n - 1 triangles.
    for (uint32_t i = 1; i < rim.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

}  // namespace

void ImageMesh::Quad(const Rect& rect, std::vector<LocalVertex>& vertices,
                     std::vector<uint32_t>& indices) {
    AddQuad(rect, rect, vertices, indices);
}

void ImageMesh::Filled(const Rect& rect, FillMethod method, float amount, int origin,
                       bool clockwise, std::vector<LocalVertex>& vertices,
                       std::vector<uint32_t>& indices) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    // A full image needs no fan or strip, whatever the method.
    if (amount >= 1) {
        Quad(rect, vertices, indices);
        return;
    }
    Rect part = rect;
    switch (method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // Anchored right, the strip shifts by what is missing: width 200 at 0.25 gives a strip
            // 50 wide at x + 150. Origins other than 1 fill from the left.
            if (origin == 1)
                part.x = rect.x + rect.width - part.width;
            AddQuad(rect, part, vertices, indices);
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (origin == 1)
                part.y = rect.y + rect.height - part.height;
            AddQuad(rect, part, vertices, indices);
            break;
        case FillMethod::Radial360:
            Radial(rect, amount, origin, clockwise, vertices, indices);
            break;
    }
}

void ImageMesh::Around(const Rect& rect, const Rect& hole, std::vector<LocalVertex>& vertices,
                       std::vector<uint32_t>& indices) {
    const float left = std::clamp(hole.x, rect.x, rect.x + rect.width);
    const float right = std::clamp(hole.x + hole.width, rect.x, rect.x + rect.width);
    const float bottom = std::clamp(hole.y, rect.y, rect.y + rect.height);
    const float top = std::clamp(hole.y + hole.height, rect.y, rect.y + rect.height);
    // A hole that is empty or wholly outside clamps to nothing, leaving the full rectangle.
    if (right <= left || top <= bottom) {
        Quad(rect, vertices, indices);
        return;
    }
    // The top and bottom strips span the full width and the side strips only the hole's height, so
    // none overlap and a translucent colour is not blended twice. For a 100 by 100 rectangle with
    // a 20 by 10 hole at (30, 40), the strips are 50 and 40 high, then 30 and 50 wide.
    AddQuad(rect, {rect.x, top, rect.width, rect.y + rect.height - top}, vertices, indices);
    AddQuad(rect, {rect.x, rect.y, rect.width, bottom - rect.y}, vertices, indices);
    AddQuad(rect, {rect.x, bottom, left - rect.x, top - bottom}, vertices, indices);
    AddQuad(rect, {right, bottom, rect.x + rect.width - right, top - bottom}, vertices, indices);
}

Rect ImageMesh::FitAspect(const Rect& rect, Vec2 pictureSize, Vec2 pivot) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    // The tighter axis decides: a 50 by 50 picture in 200 by 100 gets k = 2, becoming 100 by 100,
    // and a centred pivot shifts it 50 to the right.
    const float k = std::min(rect.width / pictureSize.x, rect.height / pictureSize.y);
    const Vec2 size = pictureSize * k;
    return {rect.x + (rect.width - size.x) * pivot.x, rect.y + (rect.height - size.y) * pivot.y,
            size.x, size.y};
}

}  // namespace engine
