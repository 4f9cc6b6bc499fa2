// Walkers made on a timer at spawn points, and a population kept around a spawner on the floor.

#include "actors/movers_test_support.h"
#include "actors/population_spawner.h"
#include "actors/spawner.h"
#include "engine/anim/animation.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_test_support.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/present.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::Vec3;
using testing_support::the;

// A data folder with the clips and one walker template, tagged "Walker", that idles unless told
// otherwise.
struct SpawnersTest : ::testing::Test {
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;

    SpawnersTest() {
        movers_testing::writeClips(data);
        data.write("templates/Test/Walker.json", R"({ "name": "Walker", "tag": "Walker", "components": {
            "Animation": { "clips": ["Test/Idle", "Test/RunForward"], "defaultClip": "Idle" } } })");
        e = testing_support::makeTestEngine({.assetsDir = data.path()});
    }

    std::vector<engine::SceneObject*> walkers() const { return e->findAllWithTag("Walker"); }
    void seconds(double s, double dt = 0.25) {
        testing_support::runFrames(*e, static_cast<int>(std::lround(s / dt)), dt);
    }
};

// Both names, and points arrays shorter and longer than five: every walker starts at one of the
// first five points there are, at its pose, running; one every five seconds.
TEST_F(SpawnersTest, WalkersStartAtOneOfTheFirstFivePointsEveryFiveSeconds) {
    struct Case {
        bool staticName;
        int points;
    };
    for (const Case c :
         {Case{false, 7}, Case{true, 7}, Case{false, 5}, Case{true, 3}, Case{false, 1}, Case{false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.staticName ? "spawnerstatic" : "spawner") << ", " << c.points << " points");
        engine::SceneObject* holder = e->createObject("Spawner");
        spawner* s = c.staticName ? holder->addComponent<spawnerstatic>() : holder->addComponent<spawner>();
        s->enemyspawn.path = "Test/Walker";
        for (int k = 0; k < c.points; ++k) {
            engine::SceneObject* point = e->createObject("Point" + std::to_string(k));
            point->transform().setPositionAndRotation(
                {10.0f * static_cast<float>(k), 0, 0},
                engine::math::angleAxis(10.0f * static_cast<float>(k), engine::math::Up));
            s->points.emplace_back(point);
        }
        seconds(4.75);
        EXPECT_TRUE(walkers().empty());
        seconds(0.25);
        const std::size_t reachable = static_cast<std::size_t>(std::min(c.points, 5));
        EXPECT_EQ(walkers().size(), std::min<std::size_t>(reachable, 1));
        seconds(5 * 39);
        const std::vector<engine::SceneObject*> made = walkers();
        EXPECT_EQ(made.size(), reachable == 0 ? 0u : 40u);
        std::set<int> used;
        for (engine::SceneObject* w : made) {
            const Vec3 at = w->transform().position();
            const int k = static_cast<int>(std::lround(at.x / 10));
            used.insert(k);
            EXPECT_LT(
                engine::math::angle(w->transform().rotation(),
                                    engine::math::angleAxis(10.0f * static_cast<float>(k), engine::math::Up)),
                0.01f);
            EXPECT_TRUE(the(w->getComponent<engine::Animation>()).isPlaying("RunForward"));
        }
        EXPECT_EQ(used.size(), reachable); // each reachable point taken at least once in 40
        if (!used.empty()) {
            EXPECT_LT(*used.rbegin(), 5);
        }
        EXPECT_LT(static_cast<std::size_t>(s->i), std::max<std::size_t>(reachable, 1));
        for (engine::SceneObject* w : made)
            e->destroy(*w);
        e->destroy(*holder);
        for (const auto& point : s->points)
            e->destroy(the(point));
        seconds(0.25);
    }
}

// Ground with a raised block over half the offsets: every spawn stands one unit above what is
// below it, at a whole offset within the radius, at least timeSpawn apart, until the tag's count
// reaches the cap (an object of that tag already there counts too).
TEST_F(SpawnersTest, APopulationIsKeptUpToItsCapOnTheFloor) {
    physics_test::ground(*e);
    physics_test::box(*e, "Block", {-1, 2, 0}, {1, 4, 4}); // top at 4 where x is -1
    engine::SceneObject* placed = e->createObject("Placed");
    placed->setTag("Walker");
    engine::SceneObject* home = e->createObject("Spawner");
    home->addComponent<engine::MeshRenderer>();
    auto* s = home->addComponent<Spawner>();
    s->Objectman.path = "Test/Walker";
    s->enemyCount = 6;
    s->radiun = 1; // offsets -1 and 0
    s->timeSpawn = 3;

    seconds(3);
    EXPECT_FALSE(the(home->getComponent<engine::MeshRenderer>()).enabled());
    EXPECT_EQ(walkers().size(), 1u); // 3 seconds have not yet passed since the start
    seconds(0.5);
    EXPECT_EQ(walkers().size(), 2u);
    seconds(60);
    ASSERT_EQ(walkers().size(), 6u);
    std::set<float> heights;
    for (engine::SceneObject* w : walkers()) {
        if (w == placed) continue;
        const Vec3 at = w->transform().position();
        EXPECT_EQ(at.x, std::floor(at.x));
        EXPECT_EQ(at.z, std::floor(at.z));
        EXPECT_TRUE(at.x == -1 || at.x == 0) << at.x;
        EXPECT_TRUE(at.z == -1 || at.z == 0) << at.z;
        EXPECT_NEAR(at.y, at.x == -1 ? 5 : 1, 1e-4f);
        heights.insert(at.y);
        EXPECT_EQ(w->transform().rotation(), engine::Quat(1, 0, 0, 0));
    }
    EXPECT_EQ(heights.size(), 2u); // on the block and beside it

    e->destroy(*placed);
    seconds(0.25);
    EXPECT_EQ(walkers().size(), 5u); // the last spawn is long past: the next comes at once
    seconds(0.25);
    EXPECT_EQ(walkers().size(), 6u);
}

TEST_F(SpawnersTest, WithNothingBelowTheSpawnStandsAboveTheRaysStart) {
    engine::SceneObject* home = e->createObject("Spawner");
    home->transform().setPosition({500, 7, 0});
    auto* s = home->addComponent<Spawner>();
    s->Objectman.path = "Test/Walker";
    s->enemyCount = 1;
    seconds(3.5);
    ASSERT_EQ(walkers().size(), 1u);
    EXPECT_EQ(walkers().front()->transform().position(), Vec3(500, 108, 0));
    EXPECT_TRUE(e->log().contains("No Terrain"));
}

} // namespace
