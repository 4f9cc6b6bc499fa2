/*
 * Checks the seeded generator by comparing exact streams and states, and by statistics over many
 * draws from the integer, float, ball, sphere, disc and rotation methods. Every test builds its
 * generators from fixed seeds, so the statistical checks repeat exactly instead of failing now and
 * then. Hard limits are tested on each draw, while means and counted fractions are compared after
 * the loop with values known from geometry or symmetry.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

namespace engine {
namespace {

// The tolerances below are sized for this count: a mean of uniform values in 0..1 strays by about
// 0.29 / sqrt(20000) = 0.002, so allowing 0.01 leaves about five such deviations.
constexpr int Draws = 20000;

TEST(RandomTest, MatchesThePublishedPcg32Sequence) {
    // Seeded runs must draw this exact stream on every platform.
    Random random(42);
    // The first outputs depend on the seeding steps as well as on the multiplier and increment, so
    // a change to any of them shows here at once.
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected)
        EXPECT_EQ(random.next(), e);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), other(1235);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differences += x != other.next();
    }
    EXPECT_GT(differences, 990);
    EXPECT_EQ(a.state(), b.state());

    // Reseeding starts over, whatever was drawn before.
    Random reseeded(99);
    for (int i = 0; i < 17; ++i)
        reseeded.range(0.0f, 5.0f);
    reseeded.seed(1234);
    Random fresh(1234);
    EXPECT_EQ(reseeded.state(), fresh.state());
    // The rejection loops use a varying number of raw draws, so the equal state after this loop
    // shows that both generators stayed in step.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(reseeded.range(-10, 10), fresh.range(-10, 10));
        EXPECT_EQ(reseeded.value(), fresh.value());
        EXPECT_EQ(reseeded.insideUnitSphere(), fresh.insideUnitSphere());
        EXPECT_EQ(reseeded.rotationUniform(), fresh.rotationUniform());
    }
    EXPECT_EQ(reseeded.state(), fresh.state());
    // Seeding multiplies by an odd constant modulo 2^64, which is one-to-one, so different seeds
    // cannot share a starting state.
    EXPECT_NE(Random(0).state(), Random(1).state());
}

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversTheRest) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {0, 3}, {5, 6}, {-3, 2}, {-7, -4}, {1000, 1010}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::map<int, int> counts;
        for (int i = 0; i < Draws; ++i)
            ++counts[random.range(c.min, c.max)];
        const int span = c.max - c.min;
        // With span distinct keys, the smallest min and the largest max - 1, no integer between
        // them can be missing.
        ASSERT_EQ(static_cast<int>(counts.size()), span);
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        // For 1000..1010 each value is expected 2000 times and may stray by 200, where chance
        // alone gives about 42.
        for (const auto& [r, count] : counts)
            EXPECT_NEAR(count, Draws / span, 0.1 * Draws / span) << r;
    }
}

TEST(RandomTest, IntegerRangeEdgeCases) {
    Random random(11);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(INT_MIN, INT_MIN + 1), INT_MIN);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The widest span, 2^32 - 1, does not fit an int, so this exercises the 64-bit subtraction
        // in range.
        const int r = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
        negative = negative || r < 0;
        positive = positive || r > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {2, 5}, {5, 2}, {-3, -1}, {-1, -3}, {-10, 10}, {0.1f, 0.7f}, {4, 4}};
    Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        double sum = 0;
        // Each starts at the opposite end, so that draws can only move it outwards. For 4..4 the
        // tolerances below are zero, and each draw must be exactly 4.
        float seenLow = high, seenHigh = low;
        for (int i = 0; i < Draws; ++i) {
            const float r = random.range(c.min, c.max);
            ASSERT_GE(r, low);
            ASSERT_LE(r, high);
            sum += r;
            seenLow = std::min(seenLow, r);
            seenHigh = std::max(seenHigh, r);
        }
        EXPECT_NEAR(sum / Draws, (low + high) / 2, 0.02 * (high - low));
        // Spread over the whole interval, whichever way round it was given.
        EXPECT_LE(seenLow, low + 0.001f * (high - low));
        EXPECT_GE(seenHigh, high - 0.001f * (high - low));
    }

    double sum = 0;
    for (int i = 0; i < Draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / Draws, 0.5, 0.01);
}

TEST(RandomTest, InsideUnitSphereIsUniformInTheBall) {
    Random random(5);
    Vec3 sum(0);
    int inner = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vec3 p = random.insideUnitSphere();
        // In double the squared length of these values is exact.
        const double x = p.x, y = p.y, z = p.z;
        ASSERT_LE(x * x + y * y + z * z, 1.0);
        sum += p;
        inner += glm::length(p) < 0.5f;
    }
    EXPECT_LT(glm::length(sum / float(Draws)), 0.02f);
    // Uniform in volume puts an eighth of the points within half the radius.
    EXPECT_NEAR(inner / double(Draws), 0.125, 0.01);
}

TEST(RandomTest, OnUnitSphereIsUniformOnTheSurface) {
    Random random(6);
    Vec3 sum(0);
    int cap = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vec3 p = random.onUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-6f);
        sum += p;
        // Area on a sphere grows linearly with height, so y from 0.5 to 1 out of -1 to 1 is 0.5 /
        // 2 = 0.25.
        cap += p.y > 0.5f;
    }
    EXPECT_LT(glm::length(sum / float(Draws)), 0.02f);
    // The cap above height 0.5 is a quarter of the sphere's area.
    EXPECT_NEAR(cap / double(Draws), 0.25, 0.01);
}

TEST(RandomTest, InsideUnitCircleIsUniformInTheDisc) {
    Random random(8);
    Vec2 sum(0);
    int inner = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vec2 p = random.insideUnitCircle();
        const double x = p.x, y = p.y;
        ASSERT_LE(x * x + y * y, 1.0);
        sum += p;
        inner += glm::length(p) < 0.5f;
    }
    EXPECT_LT(glm::length(sum / float(Draws)), 0.02f);
    // Half the radius holds 0.5 * 0.5 = 0.25 of the disc's area; points bunched at the centre
    // would raise this.
    EXPECT_NEAR(inner / double(Draws), 0.25, 0.01);
}

TEST(RandomTest, RotationUniformCoversAllRotationsEvenly) {
    Random random(9);
    Vec3 sum(0);
    int cap = 0, small = 0;
    for (int i = 0; i < Draws; ++i) {
        const Quat q = random.rotationUniform();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-6f);
        const Vec3 forward = q * math::Forward;
        sum += forward;
        cap += forward.y > 0.5f;
        // Evenly spread turn angles would put 0.5 of the draws here; uniform rotations put about
        // 0.18.
        small += math::angle(Quat(1, 0, 0, 0), q) < 90.0f;
    }
    EXPECT_LT(glm::length(sum / float(Draws)), 0.02f);
    EXPECT_NEAR(cap / double(Draws), 0.25, 0.01);
    // Turn angles of uniform rotations are not uniform: P(angle < 90) = (pi/2 - 1) / pi.
    EXPECT_NEAR(small / double(Draws), (math::Pi / 2 - 1) / math::Pi, 0.01);
}

} // namespace
} // namespace engine
