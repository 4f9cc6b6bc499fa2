// The range's dummies show their chest marks to the tower, where the player shoots from.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(RangeTargets, EveryChestMarkFacesTheTower) {
    auto e = testing_support::makeTestEngine();
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    for (const char* dummy :
         {"Dummies/Dummy 80", "Dummies/Dummy 180", "Dummies/Dummy 260", "Dummies/Dummy 350"}) {
        SCOPED_TRACE(dummy);
        SceneObject* body = e->find(std::string(dummy) + "/Torso");
        SceneObject* mark = e->find(std::string(dummy) + "/Target");
        ASSERT_TRUE(body && mark);
        // The tower stands at z 0, short of every target: the mark is on the body's near side.
        EXPECT_LT(mark->transform().position().z, body->transform().position().z);
    }
}
