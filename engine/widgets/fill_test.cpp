// Partly filled images: the share of the rect the generated triangles cover, and where.

#include "engine/render/picture.h"
#include "engine/widgets/image_fill.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace widget_testing;

// One row of the table: a fill method, the amount asked for, and the share of the rect its
// triangles should cover.
struct FillCase {
    FillMethod method;
    float amount;
    float share; // of the rect covered
};

class FillShares : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShares, CoverTheirAmountOfTheRect) {
    const FillCase& c = GetParam();
    WidgetRig rig;
    Image* bar = rig.image("Bar", nullptr, {0, 0}, {400, 100});
    bar->fillMethod = c.method;
    bar->fillAmount = c.amount;
    rig.widgets.layout();
    WidgetMesh mesh;
    rig.widgets.buildMesh(mesh);
    // The area of all the mesh's triangles over the rect's own 400 x 100 gives the share, so
    // missing or overlapping triangles both show as a wrong number.
    EXPECT_NEAR(mesh.area(0, mesh.vertices().size()) / (400 * 100), c.share, 1e-4f)
        << static_cast<int>(c.method) << " at " << c.amount;
}

// Whole ignores a partial amount, so 0.3 still covers everything. The amounts 1.5 and -1 check the
// clamp to 0..1. Radial 0.125 and 0.625 end exactly on a corner of the rect, where the fan must
// not lose or repeat a triangle.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillShares,
    ::testing::Values(FillCase{FillMethod::Whole, 0.3f, 1}, FillCase{FillMethod::Horizontal, 0.3f, 0.3f},
                      FillCase{FillMethod::Horizontal, 0, 0}, FillCase{FillMethod::Horizontal, 1.5f, 1},
                      FillCase{FillMethod::Vertical, 0.75f, 0.75f},
                      FillCase{FillMethod::Radial, 0.125f, 0.125f},
                      FillCase{FillMethod::Radial, 0.25f, 0.25f}, FillCase{FillMethod::Radial, 0.5f, 0.5f},
                      FillCase{FillMethod::Radial, 0.625f, 0.625f}, FillCase{FillMethod::Radial, 1, 1},
                      FillCase{FillMethod::Radial, -1, 0}));

// The average of a fill's triangle corners tells which side it grows from.
std::vector<Vec2> fill(FillMethod method, float amount) {
    std::vector<Vec2> points;
    fillTriangles(method, amount, points);
    return points;
}

// Needs at least one point, since it divides by the count. Corners shared by two triangles count
// twice, so this is a rough side test and not the centre of the area.
Vec2 centroid(const std::vector<Vec2>& points) {
    Vec2 sum{0, 0};
    for (Vec2 p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

TEST(Fill, GrowsFromItsStartingSide) {
    // A fill of 0.2 from the left has corners at x = 0 and x = 0.2, averaging 0.1; one grown from
    // the right would average 0.9.
    EXPECT_LT(centroid(fill(FillMethod::Horizontal, 0.2f)).x, 0.2f);
    EXPECT_LT(centroid(fill(FillMethod::Vertical, 0.2f)).y, 0.2f);
    // A quarter sweep from straight up, clockwise, is the top-right quarter.
    Vec2 quarter = centroid(fill(FillMethod::Radial, 0.25f));
    EXPECT_GT(quarter.x, 0.5f);
    EXPECT_GT(quarter.y, 0.5f);
    Vec2 threeQuarters = centroid(fill(FillMethod::Radial, 0.75f));
    EXPECT_LT(threeQuarters.y, 0.5f); // down the right side, across the bottom
    // An amount of 0.6 ends partway along the bottom edge, between the corners at 0.375 and 0.625,
    // so the last point is not a corner and must still lie within the square.
    for (Vec2 p : fill(FillMethod::Radial, 0.6f)) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 1);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1);
    }
}

TEST(Fill, PreservedAspectFitsThePictureInsideTheRect) {
    WidgetRig rig;
    Image* icon = rig.image("Icon", nullptr, {0, 0}, {400, 100});
    // Two pixels by one at four bytes each make the 8 bytes. The proportion of 2 in a 400 x 100
    // rect is limited by the height, so 200 x 100 is drawn.
    icon->setPicture(std::make_shared<Picture>(2, 1, std::vector<std::uint8_t>(8, 255)));
    icon->preserveAspect = true;
    rig.widgets.layout();
    WidgetMesh mesh;
    rig.widgets.buildMesh(mesh);
    EXPECT_NEAR(mesh.area(0, mesh.vertices().size()), 200 * 100, 1);
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_NE(mesh.batches()[0].texture.picture, nullptr);

    // The new size is written straight to the rect's field, so it can be read without another
    // layout.
    icon->setNativeSize();
    const RectLayout* rect = icon->getComponent<RectLayout>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, Vec2(2, 1));
}

} // namespace
