// The navigation walker: round an obstacle to the object tagged "destination" on a baked mesh,
// standing while the gunmen attack.

#include "actors/attackers.h"
#include "actors/enemies_test_support.h"
#include "actors/mover.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_test_support.h"
#include "engine/nav/navigation.h"

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

TEST_F(EnemiesTest, AWalkerGoesRoundTheWallToItsDestinationAndStandsWhileGunmenAttack) {
    // Scene "Level5" (build index 7): a floor with a wall across it, baked.
    data.write("scenes/Level5.json", nav_test::Json{{"objects", nav_test::walledFloor()}}.dump());
    enter(7);
    std::string error;
    ASSERT_TRUE(engine::Navigation::of(*e).saveBake(data.path() / "navmesh" / "Level5.navmesh", error))
        << error;
    enter(7);
    ASSERT_EQ(engine::Navigation::of(*e).meshSource(), engine::Navigation::MeshSource::Baked);

    engine::SceneObject* goal = e->createObject("Goal");
    goal->setTag("destination");
    goal->transform().setPosition({5, 0, 0});
    engine::SceneObject* walker = e->createObject("Walker");
    walker->transform().setPosition({-5, 0, 0});
    auto* agent = walker->addComponent<engine::NavAgent>();
    auto* mover = walker->addComponent<Mover>();
    frames(1);
    EXPECT_EQ(mover->Destination.get(), goal);

    // A gunman far off, who has the player in reach once the player comes to him.
    engine::SceneObject* gunman = e->createObject("Gunman");
    gunman->transform().setPosition({0, 0, 200});
    gunman->addComponent<Attackers>()->bullet = {"Bullets/EnemyBullet"};
    auto at = [&] { return walker->transform().position(); };
    run(1);
    EXPECT_FALSE(Attackers::attack);
    player->transform().setPosition({0, 0, 195});
    frames(2);
    ASSERT_TRUE(Attackers::attack);
    EXPECT_FALSE(agent->enabled());
    const Vec3 held = at();
    run(1);
    EXPECT_EQ(at(), held) << "it stands to shoot";
    player->transform().setPosition({0, 0, 0});
    bool crossedWall = false;
    for (int i = 0; i < 60 * 20 && engine::math::distance(at(), goal->transform().position()) > 0.5f; ++i) {
        frames(1);
        EXPECT_FALSE(nav_test::insideWall(at()));
        crossedWall = crossedWall || std::abs(at().z) >= 8;
    }
    EXPECT_LT(engine::math::distance(at(), goal->transform().position()), 0.5f);
    EXPECT_TRUE(crossedWall) << "round the end of the wall";
    EXPECT_TRUE(agent->enabled());
}

} // namespace
