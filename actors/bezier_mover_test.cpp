// The path follower: the shape of the path, how far it goes a frame, the loop, the reversed list,
// and paths it cannot follow.

#include "actors/movers_test_support.h"

#include <cmath>

namespace {

using namespace movers_testing;
using engine::math::distance;

// A square of side 10, travelled +X first, then +Z, -X and -Z.
const std::vector<Vec3> Square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
// Eight points round a circle of radius 20: corners the mover glides through.
std::vector<Vec3> ring() {
    std::vector<Vec3> corners;
    for (int k = 0; k < 8; ++k) {
        const float a = engine::math::Pi * 2 * static_cast<float>(k) / 8;
        corners.push_back({20 * std::sin(a), 0, 20 * std::cos(a) - 20});
    }
    return corners;
}

void expectNear(Vec3 got, Vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// At speed 0 the mover stays on the point of its `time`, facing along the path.
TEST_F(MoversTest, PointsAndFacingAlongThePath) {
    constexpr float H = 0.70710678f; // the corners' handles point along the diagonals
    struct Case {
        const char* what;
        std::vector<Vec3> corners;
        float handles, time;
        Vec3 at, facing;
    };
    const Case cases[] = {
        {"a corner, facing along its bisector", Square, 1, 0, {0, 0, 0}, {H, 0, -H}},
        {"half way along the first side, bowed out", Square, 1, 0.5f, {5, 0, -0.375f * 2 * H}, {1, 0, 0}},
        {"half way along the second side", Square, 1, 1.5f, {10 + 0.375f * 2 * H, 0, 5}, {0, 0, 1}},
        {"a lap on is the same corner", Square, 1, 4, {0, 0, 0}, {H, 0, -H}},
        {"no handles: the sides are straight", Square, 0, 2.5f, {5, 0, 10}, {-1, 0, 0}},
        {"longer handles bow the side further", Square, 2, 0.5f, {5, 0, -0.75f * 2 * H}, {1, 0, 0}},
        {"two waypoints: a straight shuttle", {{0, 0, 0}, {0, 0, 8}}, 1, 0.5f, {0, 0, 4}, {0, 0, 1}},
        {"two waypoints: and back", {{0, 0, 0}, {0, 0, 8}}, 1, 1.5f, {0, 0, 4}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BezierMover& m = mover(path(c.corners), 0);
        m.tangentLengths = c.handles;
        m.time = c.time;
        frames(1);
        expectNear(m.transform().position(), c.at, 1e-4f);
        expectNear(m.transform().forward(), c.facing, 1e-2f); // toward a point just ahead: a chord
        EXPECT_LT(m.time, static_cast<float>(c.corners.size()));
        e->destroy(m.object());
    }
}

// How far a mover goes along the curve in one second at 60 frames a second.
TEST_F(MoversTest, CoversSpeedTimesGameTime) {
    struct Case {
        float speed, timeScale, distance;
    };
    const Case cases[] = {{4, 1, 4}, {10, 1, 10}, {4, 0.2f, 0.8f}, {0, 1, 0}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
        BezierMover& m = mover(path(ring()), c.speed);
        frames(1); // on the path
        e->time().setScale(c.timeScale);
        const float startTime = m.time;
        float covered = 0;
        for (int f = 0; f < 60; ++f) {
            const Vec3 before = m.transform().position();
            frames(1);
            covered += distance(before, m.transform().position());
        }
        EXPECT_NEAR(covered, c.distance, 0.01f * c.distance + 1e-5f);
        if (c.distance == 0) {
            EXPECT_EQ(m.time, startTime);
        }
        e->time().setScale(1);
        e->destroy(m.object());
    }
}

TEST_F(MoversTest, ASpeedChangeTakesEffectTheNextFrame) {
    BezierMover& m = mover(path(ring()), 4);
    frames(30);
    m.speed = 8;
    const Vec3 before = m.transform().position();
    frames(1);
    EXPECT_NEAR(distance(before, m.transform().position()), 8 * Frame, 1e-3f);
}

// Round a three-point loop past its last waypoint: every frame the same short step and a small
// turn, and the path parameter back in its first lap.
TEST_F(MoversTest, TheLoopRunsFromTheLastWaypointBackToTheFirstSmoothly) {
    AIWayPoints& route = path({{0, 0, 0}, {12, 0, 0}, {6, 0, 10}});
    BezierMover& m = mover(route, 6);
    m.tangentLengths = 4;
    Vec3 at = m.transform().position();
    Vec3 facing = m.transform().forward();
    bool wrapped = false;
    float lastTime = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        frames(1);
        const Vec3 now = m.transform().position();
        EXPECT_NEAR(distance(at, now), 6 * Frame, 2e-3f) << "frame " << f;
        if (f > 0) {
            EXPECT_LT(engine::math::angle(facing, m.transform().forward()), 8.0f) << "frame " << f;
        }
        if (m.time < lastTime) {
            wrapped = true;
            EXPECT_GT(lastTime, 2.9f); // from the last segment straight into the first
            EXPECT_LT(m.time, 0.1f);
        }
        EXPECT_LT(m.time, 3.0f);
        lastTime = m.time;
        at = now;
        facing = m.transform().forward();
    }
    EXPECT_TRUE(wrapped);
}

// The same corners with `check` set are travelled the other way, even by a mover made (and so
// started) before its path. Both leave the square's first corner: one along +X, one along +Z.
TEST_F(MoversTest, ACheckedListIsTravelledInReverse) {
    engine::SceneObject* early = e->createObject("Early");
    auto* reversedMover = early->addComponent<BezierMover>();
    reversedMover->speed = 3;
    reversedMover->time = 3; // the reversed list's last entry is the square's first corner
    AIWayPoints& reversed = path(Square, true);
    reversedMover->waypointscontainer = &reversed.object();
    BezierMover& forwardMover = mover(path(Square), 3);
    frames(60);
    EXPECT_EQ(the(reversed.waypoints.front()).transform().position(), Square.back());
    const Vec3 f = forwardMover.transform().position();
    const Vec3 r = reversedMover->transform().position();
    EXPECT_GT(f.x, 2.5f);
    EXPECT_NEAR(f.z, 0, 0.6f);
    EXPECT_GT(r.z, 2.5f);
    EXPECT_NEAR(r.x, 0, 0.6f);
    frames(60);
    EXPECT_EQ(the(reversed.waypoints.front()).transform().position(), Square.back()); // reversed once
}

TEST_F(MoversTest, WhileDisabledTheMoverKeepsItsPlaceOnThePath) {
    BezierMover& m = mover(path(ring()), 4);
    frames(20);
    m.setEnabled(false);
    const float kept = m.time;
    const Vec3 at = m.transform().position();
    frames(30);
    EXPECT_EQ(m.time, kept);
    EXPECT_EQ(m.transform().position(), at);
    m.setEnabled(true);
    frames(1);
    EXPECT_NEAR(distance(at, m.transform().position()), 4 * Frame, 1e-3f);
}

// Fewer than two waypoints, or one removed under it: no path, so the object stays as it is.
TEST_F(MoversTest, WithoutAUsablePathTheObjectStaysWhereItIs) {
    struct Case {
        const char* what;
        std::vector<Vec3> corners;
        bool removeOne;
    };
    const Case cases[] = {
        {"no waypoints", {}, false},
        {"one waypoint", {{3, 0, 3}}, false},
        {"a waypoint removed", Square, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIWayPoints& route = path(c.corners);
        BezierMover& m = mover(route, 5);
        if (c.removeOne) {
            e->destroy(the(route.waypoints[1]));
            frames(1);
        }
        m.transform().setPositionAndRotation({1, 2, 3}, engine::math::angleAxis(30, engine::math::Up));
        frames(10);
        EXPECT_EQ(m.transform().position(), Vec3(1, 2, 3));
        EXPECT_LT(
            engine::math::angle(m.transform().rotation(), engine::math::angleAxis(30, engine::math::Up)),
            1e-3f);
        Vec3 point{7, 7, 7};
        EXPECT_FALSE(m.pointAt(0.5f, point));
        EXPECT_EQ(point, Vec3(7, 7, 7));
    }
}

// A time many laps on (from a long run or a scene's data) is brought into the first lap at the
// same point: the search then works on a float fine enough for its ten-thousandths.
TEST_F(MoversTest, ATimeManyLapsOnIsTheSamePointInTheFirstLap) {
    AIWayPoints& route = path(Square);
    BezierMover& m = mover(route, 0);
    Vec3 far{}, near{};
    ASSERT_TRUE(m.pointAt(4000.5f, far));
    ASSERT_TRUE(m.pointAt(0.5f, near));
    expectNear(far, near, 1e-4f);
    m.time = 4000.5f;
    frames(1);
    EXPECT_FLOAT_EQ(m.time, 0.5f);
    m.speed = 4;
    const Vec3 before = m.transform().position();
    frames(1);
    EXPECT_NEAR(distance(before, m.transform().position()), 4 * Frame, 1e-3f);
}

} // namespace
