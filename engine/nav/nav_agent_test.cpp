// Agents on the crowd: walking to a destination round walls, stopping, meeting each other, and
// what happens without a mesh.

#include "engine/data/scene_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_test_support.h"
#include "engine/nav/navigation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::NavAgent;
using engine::Navigation;
using engine::Vec3;
using engine::math::distance;
using nav_test::Json;
using testing_support::runFrames;

// Null both when no object has that name and when the object carries no NavAgent. Most callers
// dereference the result at once, so they rely on their scene having put the agent there.
NavAgent* agentNamed(engine::Engine& e, const char* name) {
    engine::SceneObject* o = e.find(name);
    return o ? o->getComponent<NavAgent>() : nullptr;
}

// Checks the whole walk frame by frame, since a look at the end position alone could not tell a
// walk round the wall from one through it.
TEST(NavAgent, WalksRoundAWallToItsDestination) {
    nav_test::World world;
    std::vector<Json> objects = nav_test::walledFloor();
    objects.push_back(nav_test::agentEntry("Walker", {-5, 0, 0}));
    world.scene("Walled", objects);
    auto e = world.start("Walled");
    NavAgent* walker = agentNamed(*e, "Walker");
    ASSERT_TRUE(walker && walker->isOnMesh());
    ASSERT_TRUE(walker->setDestination({5, 0, 0}));
    EXPECT_TRUE(walker->hasPath());

    float walked = 0;
    Vec3 last = walker->transform().position();
    int moving = 0, facing = 0;
    for (int frame = 0; frame < 600 && !walker->arrived(); ++frame) {
        runFrames(*e, 1);
        Vec3 now = walker->transform().position();
        ASSERT_FALSE(nav_test::insideWall(now)) << "frame " << frame << " at " << now.x << ", " << now.z;
        walked += distance(last, now);
        last = now;
        Vec3 v = walker->velocity();
        // Distance is added up before this skip, so slow frames still count as walked. They are
        // left out of the facing check because a velocity near zero has no usable direction to
        // normalize.
        if (glm::length(v) < 1) continue;
        ++moving;
        // A dot product above 0.9 means the object faces within about 26 degrees of its motion.
        if (glm::dot(walker->transform().forward(), glm::normalize(v)) > 0.9f) ++facing;
        EXPECT_NEAR(walker->transform().forward().y, 0, 1e-4f); // it stays upright
    }
    EXPECT_TRUE(walker->arrived());
    EXPECT_FALSE(walker->hasPath());
    EXPECT_EQ(walker->remainingDistance(), 0);
    EXPECT_LT(distance(walker->transform().position(), {5, 0, 0}), 0.2f);
    EXPECT_GT(walked, 16);              // round the end of the wall, not the straight 10
    // Integer arithmetic: with 200 moving frames the bound is 160, so at least 161 must face the
    // motion.
    EXPECT_GT(facing, moving * 8 / 10); // it faces its motion, but for the turn round the wall's end
    // The message is evaluated only when the check fails, which is when the log holds a line, so
    // front() is never called on an empty log.
    EXPECT_TRUE(e->log().captured().empty()) << e->log().captured().front().text;
}

// Walks `agent` for up to `frames` frames; true when it arrived.
bool walkUntilArrived(engine::Engine& e, NavAgent& agent, int frames = 900) {
    // Arrival is tested before each frame, so an agent that has already arrived runs none, and it
    // is read again after the loop so that arriving on the very last frame still counts.
    for (int i = 0; i < frames && !agent.arrived(); ++i)
        runFrames(e, 1);
    return agent.arrived();
}

// A walker on a flat floor, sent 20 units east; `fields` go to its NavAgent.
struct WalkerOnFloor {
    explicit WalkerOnFloor(nav_test::Json fields = nav_test::Json::object()) {
        world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 30, 30),
                             nav_test::agentEntry("Walker", {-10, 0, 0}, std::move(fields))});
        e = world.start("Flat");
        walker = agentNamed(*e, "Walker");
    }
    // Members are destroyed in reverse order, so the engine goes before the world it was started
    // from. The walker is a plain pointer into the engine's scene and is valid only while `e`
    // lives.
    nav_test::World world;
    std::unique_ptr<engine::Engine> e;
    NavAgent* walker = nullptr;
};

TEST(NavAgent, StopsWhereItIsAndResumesTowardTheSameDestination) {
    WalkerOnFloor floor;
    auto& e = floor.e;
    NavAgent& walker = *floor.walker;
    ASSERT_TRUE(walker.setDestination({10, 0, 0}));
    runFrames(*e, 60);
    const float before = walker.remainingDistance();
    // The walk starts 20 units long, so more than 5 left means the stop below comes in mid-path
    // and not during the final slowing down.
    EXPECT_GT(before, 5);

    walker.stop();
    EXPECT_TRUE(walker.isStopped());
    runFrames(*e, 60); // slows to a halt
    // Taken only after the slowing down, so the next 60 frames measure drift at rest and not the
    // braking distance.
    Vec3 halted = walker.transform().position();
    runFrames(*e, 60);
    EXPECT_LT(distance(walker.transform().position(), halted), 0.01f);
    EXPECT_LT(glm::length(walker.velocity()), 0.01f);
    EXPECT_TRUE(walker.hasPath());
    // Nothing stands on this floor, so the path is straight and its remaining length equals the
    // direct distance.
    EXPECT_NEAR(walker.remainingDistance(), distance(halted, {10, 0, 0}), 0.1f);

    walker.resume();
    EXPECT_FALSE(walker.isStopped());
    // No new destination is given after the stop, so arriving shows that the old one was kept.
    EXPECT_TRUE(walkUntilArrived(*e, walker));
    EXPECT_LT(distance(walker.transform().position(), {10, 0, 0}), 0.2f);
}

TEST(NavAgent, StopsShortByItsStoppingDistance) {
    WalkerOnFloor floor(nav_test::Json{{"stoppingDistance", 3}});
    auto& e = floor.e;
    NavAgent& walker = *floor.walker;
    ASSERT_TRUE(walker.setDestination({10, 0, 0}));
    ASSERT_TRUE(walkUntilArrived(*e, walker));
    runFrames(*e, 60); // and stays there
    // With 3 units of stopping distance the walker should halt near x = 7; the tolerance accepts
    // 6.5 to 7.5.
    EXPECT_NEAR(distance(walker.transform().position(), {10, 0, 0}), 3, 0.5f);
}

TEST(NavAgent, TwoAgentsMeetingHeadOnPassEachOther) {
    nav_test::World world;
    world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 30, 30),
                         nav_test::agentEntry("East", {-8, 0, 0}), nav_test::agentEntry("West", {8, 0, 0})});
    auto e = world.start("Flat");
    NavAgent& east = *agentNamed(*e, "East");
    NavAgent& west = *agentNamed(*e, "West");
    ASSERT_TRUE(east.setDestination({8, 0, 0}));
    ASSERT_TRUE(west.setDestination({-8, 0, 0}));
    // Larger than the 16 units the agents start apart, so the first frame's distance replaces it.
    float closest = 100;
    // Runs on until both have arrived, so the one that gets there first does not end the measuring
    // early.
    for (int i = 0; i < 900 && !(east.arrived() && west.arrived()); ++i) {
        runFrames(*e, 1);
        closest = std::min(closest, distance(east.transform().position(), west.transform().position()));
    }
    EXPECT_TRUE(east.arrived() && west.arrived());
    // With the default radii this is 0.9 * (0.4 + 0.4) = 0.72 units between centres, a little less
    // than full clearance.
    EXPECT_GE(closest, 0.9f * (east.radius + west.radius)); // side by side, not through each other
}

TEST(NavAgent, RefusesDestinationsItCannotReachAndKeepsItsPath) {
    nav_test::World world;
    std::vector<Json> objects = nav_test::walledFloor();
    objects.push_back(nav_test::blockEntry("Crate", {6, 0, 5}, {6, 2, 6})); // walkable top, too high to climb
    objects.push_back(nav_test::agentEntry("Walker", {-5, 0, 0}));
    world.scene("Walled", objects);
    auto e = world.start("Walled");
    NavAgent& walker = *agentNamed(*e, "Walker");
    // A good destination comes first, so that the two refusals below have a path they could
    // wrongly disturb.
    ASSERT_TRUE(walker.setDestination({-5, 0, 8}));
    EXPECT_FALSE(walker.setDestination({6, 2, 5}));  // on the mesh, but no walk leads up
    EXPECT_FALSE(walker.setDestination({40, 0, 0})); // off the mesh
    EXPECT_TRUE(walker.hasPath());
    EXPECT_LT(distance(walker.destination(), {-5, 0, 8}), 0.05f);
    EXPECT_TRUE(walkUntilArrived(*e, walker));
}

TEST(NavAgent, WithoutWalkableGeometryItSaysSoOnceAndStandsStill) {
    nav_test::World world;
    world.scene("Bare", {nav_test::plainBoxEntry("Floor", {0, -0.5f, 0}, {20, 0.5f, 20}),
                         nav_test::agentEntry("Walker", {1, 0, 2})});
    auto e = world.start("Bare");
    EXPECT_FALSE(Navigation::of(*e).hasMesh());
    EXPECT_FALSE(Navigation::of(*e).samplePosition({1, 0, 2}, 5));
    NavAgent& walker = *agentNamed(*e, "Walker");
    EXPECT_FALSE(walker.isOnMesh());
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(walker.setDestination({5, 0, 5})); // asked every frame, as a chasing behaviour would
        runFrames(*e, 1);
    }
    // Thirty refused requests may add up to one line only, and the count is taken after all of
    // them.
    EXPECT_EQ(nav_test::linesWith(*e, "'Walker'"), 1);
    EXPECT_EQ(nav_test::linesWith(*e, "no navigation mesh"), 1);
    EXPECT_EQ(walker.transform().position(), Vec3(1, 0, 2));
    EXPECT_FALSE(walker.hasPath());
    EXPECT_EQ(walker.velocity(), Vec3(0));
}

TEST(NavAgent, LeavesTheCrowdWhileDisabledAndRejoinsWhereItStands) {
    WalkerOnFloor floor;
    auto& e = floor.e;
    NavAgent& walker = *floor.walker;
    ASSERT_TRUE(walker.setDestination({10, 0, 0}));
    runFrames(*e, 30);
    walker.setEnabled(false);
    EXPECT_FALSE(walker.isOnMesh());
    EXPECT_FALSE(walker.hasPath());
    EXPECT_FALSE(walker.setDestination({10, 0, 0}));
    walker.transform().setPosition({3, 0.5f, 4}); // moved by other code while it was off
    // Deactivated before the component is enabled again, so that enabling alone is seen not to
    // join the crowd; activating the object then does, without a frame in between.
    walker.object().setActive(false);
    walker.setEnabled(true); // enabled on an inactive object: still out
    EXPECT_FALSE(walker.isOnMesh());
    walker.object().setActive(true);
    EXPECT_TRUE(walker.isOnMesh());
    // It was left half a unit above the floor, so a height of 0 shows that joining put it down on
    // the mesh.
    EXPECT_LT(distance(walker.transform().position(), {3, 0, 4}), 0.05f);
    EXPECT_TRUE(walker.setDestination({10, 0, 0}));
    EXPECT_TRUE(walkUntilArrived(*e, walker));
}

TEST(NavAgent, AnAgentKeptAcrossLoadsRejoinsOnTheNewMesh) {
    nav_test::World world;
    world.scene("First", {nav_test::floorEntry("Floor", {0, 0, 0}, 30, 30),
                          nav_test::agentEntry("Walker", {-5, 0, 0})});
    // This scene has no walker of its own, and its deck lies one unit higher, so the height
    // checked below can only come from joining the new mesh.
    world.scene("Second", {nav_test::floorEntry("Deck", {0, 1, 0}, 30, 30)});
    auto e = world.start("First");
    NavAgent& walker = *agentNamed(*e, "Walker");
    ASSERT_TRUE(walker.setDestination({5, 0, 0}));
    runFrames(*e, 10);
    // Has to come before the load, because the `walker` reference is used afterwards and must
    // outlive the first scene.
    e->keepAcrossLoads(walker.object());
    ASSERT_TRUE(e->scenes().loadNow("Second"));
    EXPECT_TRUE(walker.isOnMesh());
    EXPECT_NEAR(walker.transform().position().y, 1, 0.05f); // at its nearest point of the deck
    EXPECT_FALSE(walker.hasPath());                         // the old scene's destination went with it
    ASSERT_TRUE(walker.setDestination({5, 1, 5}));
    EXPECT_TRUE(walkUntilArrived(*e, walker));
}

TEST(NavAgent, BadFieldValuesAreReportedAndReplacedByDefaults) {
    nav_test::World world;
    world.scene("Flat", {nav_test::floorEntry("Floor", {0, 0, 0}, 30, 30),
                         nav_test::agentEntry("Walker", {-10, 0, 0}, {{"speed", -2}, {"radius", 0}})});
    auto e = world.start("Flat");
    NavAgent& walker = *agentNamed(*e, "Walker");
    // Both lines are expected before the test runs a frame, so the loaded values are checked as
    // the scene starts.
    EXPECT_EQ(nav_test::linesWith(*e, "speed = -2"), 1);
    EXPECT_EQ(nav_test::linesWith(*e, "radius = 0"), 1);
    // Compared with a fresh agent and not a number, so the test still holds if the default
    // changes.
    EXPECT_EQ(walker.speed, NavAgent().speed);
    walker.acceleration = std::nanf(""); // a bad value set by code, noticed on the next frame
    ASSERT_TRUE(walker.setDestination({10, 0, 0}));
    EXPECT_TRUE(walkUntilArrived(*e, walker));
    // One line for the whole walk means the default was really put back. A NaN left in the field
    // would also never equal itself, so the Shape comparison would report a change each time.
    EXPECT_EQ(nav_test::linesWith(*e, "acceleration = nan"), 1);
}

} // namespace
