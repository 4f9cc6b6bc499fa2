/*
 * Checks the curves against known values: a table drives one test through both ends and chosen
 * inner points of each listed curve, and a second test looks at overshoot. A new curve needs its
 * own row in the table to be covered.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Ease;

namespace {

struct Point {
    float t;
    float eased;
};

// The name is there only to show in a failure message which curve was being checked.
struct Shape {
    std::string name;
    Ease curve;
    std::vector<Point> points; // besides the ends, which every curve shares
};

// Values worked out from each curve's formula by hand.
const std::vector<Shape> shapes = {
    {"OutQuadratic", Ease::OutQuadratic, {{0.5f, 0.75f}, {0.25f, 0.4375f}}},
    {"Linear", Ease::Linear, {{0.3f, 0.3f}, {0.5f, 0.5f}}},
    // Lands at 1/2.75 and again at 2/2.75, dipping to 0.75 between.
    {"OutBounce", Ease::OutBounce, {{1 / 2.75f, 1.0f}, {1.5f / 2.75f, 0.75f}, {2 / 2.75f, 1.0f}}},
    {"OutCircular", Ease::OutCircular, {{0.5f, std::sqrt(0.75f)}}},
    {"OutQuintic", Ease::OutQuintic, {{0.5f, 0.96875f}}},
    {"InOutCubic", Ease::InOutCubic, {{0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}}},
    {"InOutBack", Ease::InOutBack, {{0.5f, 0.5f}}},
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneThroughItsShape) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_NEAR(engine::ease(shape.curve, 0), 0, 1e-5f);
        EXPECT_NEAR(engine::ease(shape.curve, 1), 1, 1e-5f);
        // Inner points get a looser tolerance than the ends. For example, OutQuadratic at 0.25 is
        // 0.25 * (2 - 0.25) = 0.4375.
        for (const Point& p : shape.points)
            EXPECT_NEAR(engine::ease(shape.curve, p.t), p.eased, 1e-4f) << "at " << p.t;
    }
}

TEST(EaseTest, InOutBackOvershootsBothEndsAndOutBounceNeverDoes) {
    // At 0.15 the curve is near -0.068 and at 0.85 near 1.068, so the limits of -0.05 and 1.05
    // leave some room.
    EXPECT_LT(engine::ease(Ease::InOutBack, 0.15f), -0.05f);
    EXPECT_GT(engine::ease(Ease::InOutBack, 0.85f), 1.05f);
    // Samples the curve in steps of 0.01, both ends included, with a small allowance for rounding.
    for (int i = 0; i <= 100; ++i) {
        float eased = engine::ease(Ease::OutBounce, static_cast<float>(i) / 100);
        EXPECT_GE(eased, -1e-5f);
        EXPECT_LE(eased, 1 + 1e-5f);
    }
}

} // namespace
