/*
 * Builds 2D transforms from translation, rotation and scale, and inverts them.
 */
#include "engine/core/Matrix2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix2D Matrix2D::TRS(Vec2 translation, float rotationDegrees, Vec2 scale) {
    const float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    // Most UI rectangles stand upright: cos(±0) is 1 and sin(±0) is ±0, without the calls.
    const float cs = rad == 0 ? 1.0f : std::cos(rad);
    const float sn = rad == 0 ? rad : std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Matrix2D Matrix2D::Inverse() const {
    const float det = a * d - b * c;
    // A transform flattened by a zero scale has no inverse; the identity is returned instead.
    if (std::fabs(det) < 1e-12f)
        return {};
    const float inv = 1.0f / det;
    Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Undoes the translation in the inverted axes: scale 2 with tx 6 gives scale 0.5 with tx -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace engine
