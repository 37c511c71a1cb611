/*
 * Checks the triangles ImageMesh builds for partly filled images and for a picture with a hole,
 * with no engine or canvas running. Fill() collects the vertices and indices in a Mesh, which
 * measures the covered area and the bounds. Area tells how much is shown and bounds tell where, so
 * the two together catch a fill of the right size on the wrong side. All shapes are cut from
 * kRect, where y grows upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/ImageMesh.h"

using namespace engine;

namespace {

// A 200 x 100 image around its centre.
const Rect kRect{-100, -50, 200, 100};

struct Mesh {
    std::vector<LocalVertex> vertices;
    std::vector<uint32_t> indices;

    // Sums half the cross product of two edges over the triangles. The absolute value makes the
    // winding irrelevant, and overlapping triangles count twice, so they show up as too large an
    // area.
    float Area() const {
        float sum = 0;
        // Written as i + 2 < size because size() - 2 would wrap around on an empty, unsigned size.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 a = vertices[indices[i]].position;
            const Vec2 b = vertices[indices[i + 1]].position;
            const Vec2 c = vertices[indices[i + 2]].position;
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    }
    // Goes by the indices, so a vertex that no triangle uses does not widen the result. With no
    // indices the start values remain and the width comes out negative; use it on meshes with
    // triangles.
    Rect Bounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t i : indices) {
            const Vec2 p = vertices[i].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Takes the arguments in the order the cases list them; ImageMesh::Filled wants the amount before
// the origin.
Mesh Fill(FillMethod method, int origin, bool clockwise, float amount) {
    Mesh m;
    ImageMesh::Filled(kRect, method, amount, origin, clockwise, m.vertices, m.indices);
    return m;
}

// `areaFraction` is kept apart from `amount` because a radial sweep is even in angle and not in
// area, so the two can differ.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Rect bounds;
};

class UiFillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillAmount, CoversItsShareOfThePicture) {
    const FillCase& c = GetParam();
    const Mesh m = Fill(c.method, c.origin, c.clockwise, c.amount);
    // Divides by the full 200 * 100, so the cases can state their share without units.
    EXPECT_NEAR(m.Area() / (kRect.width * kRect.height), c.areaFraction, 1e-4);
    const Rect b = m.Bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3);
    // Texture coordinates follow the positions: the part shows its part of the picture.
    for (const LocalVertex& v : m.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-5);
        // Texture v runs downwards while y runs upwards: the top edge at y = 50 gives 1 - 100 /
        // 100 = 0.
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y - kRect.y) / kRect.height, 1e-5);
    }
}

// The sweep is even in the picture's own proportions: 0.1 of a turn from the top is 36
// degrees, a triangle of tan(36) / 8 of the picture.
const float kTenth = std::tan(36.0f * std::numbers::pi_v<float> / 180) / 8;
// The ray leaves through the top edge at half of tan(36) of the width from the middle: 0.363 *
// 200, about 72.7 units.
const float kTenthX = std::tan(36.0f * std::numbers::pi_v<float> / 180) * 100;

// The origin's meaning depends on the method: 0 and 1 are left and right for Horizontal, bottom
// and top for Vertical, while Radial360 counts 0 bottom, 1 right, 2 top, 3 left. An eighth
// clockwise from the left turns 45 degrees in the picture's proportions and ends exactly in the
// top-left corner, so its bounds are the whole upper left quarter though it covers half of that.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiFillAmount,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.3f,
                 0.3f,
                 {-100, -50, 60, 100}},
        FillCase{
            "HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {40, -50, 60, 100}},
        FillCase{"VerticalFromBottom",
                 FillMethod::Vertical,
                 0,
                 true,
                 0.25f,
                 0.25f,
                 {-100, -50, 200, 25}},
        FillCase{
            "VerticalFromTop", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {-100, 25, 200, 25}},
        FillCase{"RadialTopClockwiseQuarter",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 0.25f,
                 {0, 0, 100, 50}},
        FillCase{"RadialTopAnticlockwiseQuarter",
                 FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 0.25f,
                 {-100, 0, 100, 50}},
        FillCase{"RadialBottomClockwiseHalf",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.5f,
                 0.5f,
                 {-100, -50, 100, 100}},
        FillCase{"RadialRightAnticlockwiseThreeQuarters",
                 FillMethod::Radial360,
                 1,
                 false,
                 0.75f,
                 0.75f,
                 {-100, -50, 200, 100}},
        FillCase{"RadialLeftClockwiseEighth",
                 FillMethod::Radial360,
                 3,
                 true,
                 0.125f,
                 0.125f,
                 {-100, 0, 100, 50}},
        FillCase{"RadialTopClockwiseTenth",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.1f,
                 kTenth,
                 {0, 0, kTenthX, 50}},
        FillCase{"Full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, kRect}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(UiFillAmountEnds, EmptyAndOutOfRangeAmounts) {
    // Amounts are held to the range 0 to 1: zero and below give no triangles, and 1.5 gives the
    // whole picture.
    EXPECT_TRUE(Fill(FillMethod::Radial360, 0, true, 0).indices.empty());
    EXPECT_TRUE(Fill(FillMethod::Horizontal, 0, true, -0.5f).indices.empty());
    EXPECT_NEAR(Fill(FillMethod::Horizontal, 0, true, 1.5f).Area(), 200 * 100, 1e-3);
}

TEST(UiImageMeshAround, LeavesTheHoleOpen) {
    Mesh m;
    ImageMesh::Around(kRect, {-20, -10, 40, 20}, m.vertices, m.indices);
    EXPECT_NEAR(m.Area(), 200 * 100 - 40 * 20, 1e-3);
    // A hole partly outside is cut to the picture; one wholly outside leaves it whole.
    Mesh edge;
    // The hole spans x from 80 to 120 and the picture ends at 100, so 20 x 20 of it is cut out.
    ImageMesh::Around(kRect, {80, -10, 40, 20}, edge.vertices, edge.indices);
    EXPECT_NEAR(edge.Area(), 200 * 100 - 20 * 20, 1e-3);
    Mesh none;
    ImageMesh::Around(kRect, {300, 300, 10, 10}, none.vertices, none.indices);
    EXPECT_NEAR(none.Area(), 200 * 100, 1e-3);
}

}  // namespace
