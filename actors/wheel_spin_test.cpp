// Wheels roll by the distance their vehicle moves along its own forward axis.

#include "actors/wheel_spin.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Rolling : ::testing::Test {
    void SetUp() override {
        car = e->createObject("Car");
        car->transform().setRotation(math::fromEuler(Vec3(0, 90, 0))); // heading along +x
        for (const char* name : {"WheelL", "WheelR"}) {
            SceneObject* w = e->createObject(name, car);
            w->transform().setLocalPosition({name[5] == 'L' ? -0.8f : 0.8f, 0.3f, 1.4f});
            wheels.push_back(w);
        }
        spin = car->addComponent<WheelSpin>();
        spin->radius = 0.5f;
        for (SceneObject* w : wheels)
            spin->wheels.emplace_back(w);
        testing_support::runFrames(*e, 1);
    }

    // Where a point on the wheel's rim, at its top to begin with, is now, in the car's space.
    Vec3 rimTop(const SceneObject& wheel) const {
        return math::rotate(wheel.transform().localRotation(), math::Up);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    SceneObject* car = nullptr;
    std::vector<SceneObject*> wheels;
    WheelSpin* spin = nullptr;
};

TEST_F(Rolling, WheelsTurnByDistanceOverRadiusForwardOrBack) {
    struct Move {
        Vec3 step; // world, per frame, for ten frames
        Vec3 rim;  // where the rim's top point ends up, car space
    };
    const float quarter = math::Pi / 2 * 0.5f / 10; // a quarter turn of a 0.5 radius wheel, in ten frames
    const Move moves[] = {
        {{quarter, 0, 0}, {0, 0, 1}},   // ahead: the top rolls forward
        {{-quarter, 0, 0}, {0, 1, 0}},  // back again
        {{-quarter, 0, 0}, {0, 0, -1}}, // reversing rolls the top backward
        {{0, 0.3f, 0.3f}, {0, 0, -1}},  // up and sideways turn nothing
    };
    for (const Move& m : moves) {
        for (int i = 0; i < 10; ++i) {
            car->transform().setPosition(car->transform().position() + m.step);
            testing_support::runFrames(*e, 1);
        }
        for (SceneObject* w : wheels) {
            SCOPED_TRACE(w->name());
            const Vec3 top = rimTop(*w);
            EXPECT_NEAR(top.x, m.rim.x, 1e-3f);
            EXPECT_NEAR(top.y, m.rim.y, 1e-3f);
            EXPECT_NEAR(top.z, m.rim.z, 1e-3f);
        }
    }
}

TEST_F(Rolling, AMoveWhileDisabledTurnsNothingOnceEnabledAgain) {
    spin->setEnabled(false);
    car->transform().setPosition({5, 0, 0});
    testing_support::runFrames(*e, 1);
    spin->setEnabled(true);
    testing_support::runFrames(*e, 2);
    for (SceneObject* w : wheels)
        EXPECT_NEAR(rimTop(*w).y, 1, 1e-5f) << w->name();
}

TEST_F(Rolling, GoneWheelsAndAZeroRadiusAreLeftAlone) {
    e->destroy(*wheels[0]);
    spin->radius = 0;
    car->transform().setPosition({1, 0, 0});
    testing_support::runFrames(*e, 2);
    EXPECT_NEAR(rimTop(*wheels[1]).y, 1, 1e-5f);
}

} // namespace
