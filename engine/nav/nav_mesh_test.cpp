// The navigation mesh: what it is built from, nearest-point sampling, paths, and rebuilding.

#include "engine/core/mesh_shape.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_test_support.h"
#include "engine/nav/navigation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Navigation;
using engine::Vec3;
using engine::math::distance;
using nav_test::Json;

// Whether a straight stretch crosses the wall's footprint, checked at small steps.
bool crossesWall(Vec3 a, Vec3 b) {
    for (int i = 0; i <= 100; ++i)
        if (nav_test::insideWall(a + (b - a) * (static_cast<float>(i) / 100))) return true;
    return false;
}

TEST(NavMesh, SamplingFindsTheNearestPointWithinTheRadiusOnly) {
    nav_test::World world;
    world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 20, 20)});
    auto e = world.start("Flat");
    Navigation& nav = Navigation::of(*e);
    ASSERT_TRUE(nav.hasMesh());
    struct Case {
        Vec3 point;
        float maxDistance;
        std::optional<Vec3> expected;
    };
    const Case cases[] = {
        {{2, 1, 3}, 1.5f, Vec3(2, 0, 3)},    // straight above the floor
        {{2, 1, 3}, 0.9f, std::nullopt},     // the floor is 1 below, beyond 0.9
        {{2, -0.5f, 3}, 1, Vec3(2, 0, 3)},   // below it
        {{-4, 0, 7}, 0.05f, Vec3(-4, 0, 7)}, // on it
        {{2, 50, 3}, 10, std::nullopt},      // far above
    };
    for (const Case& c : cases) {
        std::optional<Vec3> found = nav.samplePosition(c.point, c.maxDistance);
        ASSERT_EQ(found.has_value(), c.expected.has_value())
            << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") within " << c.maxDistance;
        if (found) {
            EXPECT_LT(engine::math::distance(*found, *c.expected), 0.05f);
        }
    }

    // Off the side, the nearest point is on the walkable edge, at least one agent radius inside
    // the floor's edge (the grid rounds it up by a cell or two); a radius just short of it finds
    // nothing.
    std::optional<Vec3> edge = nav.samplePosition({13, 0, 1}, 5);
    ASSERT_TRUE(edge);
    const engine::NavBuildSettings& s = nav.settings();
    EXPECT_LE(edge->x, 10 - s.agentRadius);
    EXPECT_GE(edge->x, 10 - s.agentRadius - 2 * s.cellSize);
    EXPECT_NEAR(edge->z, 1, 0.05f);
    const float gap = engine::math::distance(*edge, {13, 0, 1});
    EXPECT_FALSE(nav.samplePosition({13, 0, 1}, gap - 0.05f));
    EXPECT_TRUE(nav.samplePosition({13, 0, 1}, gap + 0.05f));
}

TEST(NavMesh, PathsGoRoundWallsAndNotToUnreachableGround) {
    nav_test::World world;
    std::vector<Json> objects = nav_test::walledFloor();
    objects.push_back(
        nav_test::blockEntry("Crate", {6, 0, 5}, {6, 2, 6})); // its top is walkable, too high to climb
    world.scene("Walled", objects);
    auto e = world.start("Walled");
    Navigation& nav = Navigation::of(*e);

    std::vector<Vec3> path = nav.findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(distance(path.front(), {-5, 0, 0}), 0.05f);
    EXPECT_LT(distance(path.back(), {5, 0, 0}), 0.05f);
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_FALSE(crossesWall(path[i - 1], path[i])) << i;

    EXPECT_TRUE(nav.samplePosition({6, 2, 5}, 0.1f));          // the crate's top is mesh
    EXPECT_TRUE(nav.findPath({-5, 0, 0}, {6, 2, 5}).empty());  // but no walk leads up
    EXPECT_TRUE(nav.findPath({-5, 0, 0}, {30, 0, 0}).empty()); // nor off the floor
}

TEST(NavMesh, ClosedBoxesHaveNoFloorInsideAndTurnedOnesKeepTheirShape) {
    nav_test::World world;
    world.scene("Hall", {nav_test::floorEntry("Floor", {0, 0, 0}, 30, 30),
                         nav_test::blockEntry("Hall", {0, 0, 0}, {10, 4, 10})}); // headroom enough inside
    auto e = world.start("Hall");
    Navigation& nav = Navigation::of(*e);
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 1));   // no floor within its walls
    EXPECT_TRUE(nav.samplePosition({0, 4, 0}, 0.1f)); // its roof is mesh

    engine::SceneObject* shed = e->createObject("Shed");
    shed->addComponent<engine::MeshShape>()->shape = "box";
    shed->getComponent<engine::MeshShape>()->size = {4, 3, 4};
    shed->addComponent<engine::NavSurface>();
    shed->transform().setPosition({0, 1.5f, -10});
    shed->transform().setRotationDegrees({0, 45, 0});
    nav.rebuild();
    EXPECT_FALSE(nav.samplePosition({0, 0, -10}, 1));
    EXPECT_TRUE(nav.samplePosition({0, 3, -10}, 0.1f));                 // the middle of its roof
    EXPECT_FALSE(nav.samplePosition({1.8f, 3, -8.2f}, 0.1f));           // a corner of the box unturned
    EXPECT_TRUE(nav.findPath({-10, 0, -10}, {10, 0, -10}).size() >= 3); // round it, not through
}

TEST(NavMesh, EachSceneLoadBuildsTheMeshOfThatScene) {
    nav_test::World world;
    world.scene("West", {nav_test::floorEntry("Floor", {-50, 0, 0}, 20, 20)});
    world.scene("East", {nav_test::floorEntry("Floor", {50, 3, 0}, 20, 20)});
    auto e = world.start("West");
    Navigation& nav = Navigation::of(*e);
    EXPECT_TRUE(nav.samplePosition({-50, 0, 0}, 0.1f));
    ASSERT_TRUE(e->scenes().loadNow("East"));
    EXPECT_FALSE(nav.samplePosition({-50, 0, 0}, 1));
    EXPECT_TRUE(nav.samplePosition({50, 3, 0}, 0.1f));
}

TEST(NavMesh, RebuildTakesInGeometryAddedSinceTheLoad) {
    nav_test::World world;
    world.scene("Empty", {});
    auto e = world.start("Empty");
    Navigation& nav = Navigation::of(*e);
    EXPECT_FALSE(nav.hasMesh());
    engine::SceneObject* ground = e->createObject("Ground");
    ground->addComponent<engine::MeshShape>()->shape = "plane";
    ground->getComponent<engine::MeshShape>()->size = {12, 1, 12};
    ground->addComponent<engine::NavSurface>();
    ground->transform().setPosition({0, 2, 0});
    ground->transform().setRotationDegrees({0, 45, 0});
    EXPECT_FALSE(nav.hasMesh()); // not until asked
    nav.rebuild();
    ASSERT_TRUE(nav.hasMesh());
    EXPECT_TRUE(nav.samplePosition({0, 2, 7}, 0.1f));        // a corner of the turned plane
    EXPECT_FALSE(nav.samplePosition({4.5f, 2, 4.5f}, 0.1f)); // a corner of the plane unturned
}

TEST(NavMesh, BadSettingsAreReportedAndReplacedByDefaults) {
    nav_test::World world;
    world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 20, 20),
                         {{"name", "Settings"},
                          {"components",
                           {{"NavSettings", {{"cellSize", -1}, {"maxSlope", 120}, {"agentRadius", 0.6}}}}}}});
    auto e = world.start("Flat");
    Navigation& nav = Navigation::of(*e);
    const engine::NavBuildSettings defaults;
    EXPECT_EQ(nav.settings().cellSize, defaults.cellSize);
    EXPECT_EQ(nav.settings().maxSlope, defaults.maxSlope);
    EXPECT_EQ(nav.settings().agentRadius, 0.6f); // good values are kept
    EXPECT_EQ(nav_test::linesWith(*e, "NavSettings.cellSize"), 1);
    EXPECT_EQ(nav_test::linesWith(*e, "NavSettings.maxSlope"), 1);
    EXPECT_TRUE(nav.hasMesh());
}

TEST(NavMesh, SlopesSteeperThanTheLimitAreNotWalkable) {
    // Two ramps 8 wide rising 4, one over a run of 8 (27 degrees), one over a run of 2 (63 degrees).
    auto ramp = [](const std::string& name, float x, float run) {
        Json vertices = Json::array({Json{0, 0, 0}, Json{8, 0, 0}, Json{8, 4, run}, Json{0, 4, run}});
        Json shape = {{"shape", "custom"}, {"vertices", vertices}, {"triangles", {0, 2, 1, 0, 3, 2}}};
        return Json{{"name", name},
                    {"position", {x, 0, 0}},
                    {"components", {{"MeshShape", shape}, {"NavSurface", Json::object()}}}};
    };
    nav_test::World world;
    world.scene("Ramps", {ramp("Gentle", 0, 8), ramp("Steep", 20, 2)});
    auto e = world.start("Ramps");
    Navigation& nav = Navigation::of(*e);
    EXPECT_TRUE(nav.samplePosition({4, 2, 4}, 0.3f));
    EXPECT_FALSE(nav.samplePosition({24, 2, 1}, 0.5f));
}

TEST(NavMesh, ASurfaceWithoutGeometryIsReportedAndLeftOut) {
    nav_test::World world;
    world.scene("Odd", {nav_test::floorEntry("Floor", {0, 0, 0}, 20, 20),
                        {{"name", "Marker"}, {"components", {{"NavSurface", Json::object()}}}}});
    auto e = world.start("Odd");
    EXPECT_TRUE(Navigation::of(*e).hasMesh());
    EXPECT_EQ(nav_test::linesWith(*e, "'Marker': NavSurface without a MeshShape"), 1);
}

TEST(NavMesh, QueriesWithBadNumbersFindNothing) {
    nav_test::World world;
    world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 20, 20)});
    auto e = world.start("Flat");
    Navigation& nav = Navigation::of(*e);
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, -1));
    EXPECT_FALSE(nav.samplePosition({std::nanf(""), 0, 0}, 1));
    EXPECT_TRUE(nav.findPath({0, 0, 0}, {INFINITY, 0, 0}).empty());
    EXPECT_EQ(nav_test::linesWith(*e, "samplePosition"), 2);
    EXPECT_EQ(nav_test::linesWith(*e, "findPath"), 1);
}

} // namespace
