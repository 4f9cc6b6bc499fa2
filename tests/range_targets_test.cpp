// The range's targets tip over when struck: a bullet into the middle of each plate knocks it
// down, and one into a dummy's chest knocks the dummy down, also when the bullet camera follows
// the shot in slow motion; the dummies stand up again. The dummies show their chest marks to the
// tower.

#include "ballistics/dummy_target.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// How far the object leans from standing: 0 upright, 1 on its side, 2 upside down.
float lean(const SceneObject& o) {
    return 1 - math::dot(o.transform().up(), Vec3(0, 1, 0));
}

struct Target {
    const char* object; // the standing target
    const char* aimAt;  // the part whose middle the bullet strikes
};

const Target Targets[] = {
    {"Plates/Plate 50", "Plates/Plate 50/Disc"},     {"Plates/Plate 100", "Plates/Plate 100/Disc"},
    {"Plates/Plate 150", "Plates/Plate 150/Disc"},   {"Plates/Plate 200", "Plates/Plate 200/Disc"},
    {"Plates/Plate 300", "Plates/Plate 300/Disc"},   {"Plates/Plate 400", "Plates/Plate 400/Disc"},
    {"Dummies/Dummy 80", "Dummies/Dummy 80/Target"}, {"Dummies/Dummy 350", "Dummies/Dummy 350/Target"},
};

} // namespace

TEST(RangeTargets, ACentreHitKnocksEachTargetDown) {
    // From 20 units the hit is found at the muzzle, at full speed; from 60 the bullet's look-ahead
    // has slowed time for the bullet camera first.
    for (float distance : {20.0f, 60.0f})
        for (const Target& t : Targets) {
            SCOPED_TRACE(std::string(t.object) + " from " + std::to_string(distance));
            auto e = testing_support::makeTestEngine();
            ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
            testing_support::runFrames(*e, 60); // everything has settled on its stand
            SceneObject* target = e->find(t.object);
            SceneObject* mark = e->find(t.aimAt);
            ASSERT_TRUE(target && mark);
            EXPECT_LT(lean(*target), 0.01f) << "not standing before the shot";

            const Vec3 middle = mark->transform().position();
            const Vec3 from = middle + Vec3(0, 0.5f, -distance);
            ASSERT_TRUE(e->scenes().instantiate("Bullets/SniperBullet", from,
                                                math::lookRotation(middle - from, Vec3(0, 1, 0))));
            float most = 0;
            for (int i = 0; i < 60 * 12; ++i) { // the slow motion is over and the target has fallen
                testing_support::runFrames(*e, 1);
                most = std::max(most, lean(*target));
            }
            EXPECT_FLOAT_EQ(e->time().scale(), 1);
            EXPECT_GT(most, 0.7f) << "never fell after a hit in the middle";
            // A plate stays down; a dummy is stood up again five seconds after it fell.
            if (target->getComponent<DummyTarget>())
                EXPECT_LT(lean(*target), 0.01f) << "the dummy was not stood up again";
            else
                EXPECT_GT(lean(*target), 0.7f) << "the plate got up again";
        }
}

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
