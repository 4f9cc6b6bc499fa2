#pragma once
// Mission scenes for the mission scripts' tests: the referee, the counters and the player of a
// mission test (at the build index a test enters), people who can be killed, paths for them to
// follow, trigger volumes, and the mission's shared flags reset for every test.

#include "actors/ai_way_points.h"
#include "actors/bezier_mover.h"
#include "actors/enemies_test_support.h"
#include "engine/physics/collider.h"
#include "rifle/gun.h"
#include "rifle/mission_escapes.h"

#include <string>
#include <vector>

namespace scripts_testing {

using engine::Vec3;
using testing_support::the;

struct ScriptsTest : enemies_testing::EnemiesTest {
    void SetUp() override {
        EnemiesTest::SetUp();
        Gun::shot = false;
        General::score = 0;
        MissionEscapes::Level02Walk = false;
    }

    // A person (a death handler, the people's clips) standing at `at`.
    engine::SceneObject* person(const std::string& name, Vec3 at, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = the(
            e->scenes().instantiate("Characters/Person", at, engine::math::lookRotation({0, 0, 1}), parent));
        o.setName(name);
        return &o;
    }
    // A plain marker object at `at`.
    engine::SceneObject* point(const std::string& name, Vec3 at) {
        engine::SceneObject* o = e->createObject(name);
        o->transform().setPosition(at);
        return o;
    }
    // Puts `o` on a straight two-point path from where it stands to `to`, at `speed`.
    BezierMover& follow(engine::SceneObject* o, Vec3 to, float speed) {
        engine::SceneObject* route = e->createObject(o->name() + "Path");
        auto* list = route->addComponent<AIWayPoints>();
        for (Vec3 corner : {o->transform().position(), to}) {
            engine::SceneObject* waypoint = e->createObject("Waypoint", route);
            waypoint->transform().setPosition(corner);
            list->waypoints.emplace_back(waypoint);
        }
        auto* mover = o->addComponent<BezierMover>();
        mover->waypointscontainer = route;
        mover->speed = speed;
        return *mover;
    }
    // A trigger volume `size` on a side on `o`, for the tagged boxes below to enter.
    void triggerOn(engine::SceneObject* o, float size = 4) {
        auto* volume = o->addComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {size, size, size};
    }
    // A box tagged `tag` set down at `at`: a trigger there meets it within a frame.
    void drop(const std::string& tag, Vec3 at) {
        engine::BoxCollider* box = mover(tag + "Box", at + Vec3(0, 0, 30));
        box->object().setTag(tag);
        frames(1);
        box->transform().setPosition(at);
        frames(2);
    }
    // A kill as the death handlers score it: 10 more, and the person gone at once.
    void kill(engine::SceneObject* o) {
        General::score += 10;
        o->setActive(false);
    }
    void step() { run(0.5f); } // one check of the half-second scripts
    float speedOf(engine::SceneObject* o) const { return the(o->getComponent<BezierMover>()).speed; }
    template <class Script>
    std::vector<engine::SceneObject*> targetsOf(const Script& script) const {
        std::vector<engine::SceneObject*> out;
        script.appendTargets(out);
        return out;
    }
};

} // namespace scripts_testing
