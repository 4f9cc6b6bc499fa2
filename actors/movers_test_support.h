#pragma once
// Paths and movers built in code for the movers' tests: a quiet engine on a data folder holding
// the clips the behaviours play (states that animate nothing), waypoint lists, the objects that
// follow them, and the shared flags of the mission reset for every test.

#include "actors/ai_way_points.h"
#include "actors/bezier_mover.h"
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "rifle/general.h"
#include "rifle/gun.h"
#include "rifle/mission_escapes.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace movers_testing {

using engine::Vec3;
using testing_support::the;

constexpr double Frame = 1.0 / 60.0;

// Clips "Test/NAME" for the states the behaviours play; they key nothing.
inline void writeClips(const testing_support::TempFolder& data) {
    for (const char* name : {"Idle", "idle", "walk", "run", "RunForward"})
        data.write(std::string("anim/Test/") + name + ".json",
                   R"({ "length": 1, "wrap": "loop", "curves": {} })");
    data.write("build.json", R"({ "scenes": [] })");
}

struct MoversTest : ::testing::Test {
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;

    MoversTest() {
        writeClips(data);
        e = testing_support::makeTestEngine({.assetsDir = data.path()});
        Gun::shot = false;
        General::score = 0;
        MissionEscapes::Level02Walk = false;
    }

    // A path object whose waypoints are its children, at `corners`.
    AIWayPoints& path(const std::vector<Vec3>& corners, bool reversed = false) {
        engine::SceneObject* route = e->createObject("Path");
        auto* list = route->addComponent<AIWayPoints>();
        list->check = reversed;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            engine::SceneObject* corner = e->createObject("Waypoint" + std::to_string(i), route);
            corner->transform().setPosition(corners[i]);
            list->waypoints.emplace_back(corner);
        }
        return *list;
    }

    // An object following `route`, standing where the path starts.
    BezierMover& mover(AIWayPoints& route, float speed, const std::string& name = "Mover") {
        engine::SceneObject* o = e->createObject(name);
        auto* m = o->addComponent<BezierMover>();
        m->waypointscontainer = &route.object();
        m->speed = speed;
        if (!route.waypoints.empty() && route.waypoints.front())
            o->transform().setPosition(route.waypoints.front()->transform().position());
        return *m;
    }

    // An animation with the states the behaviours play, on `o`; it starts on "Idle".
    engine::Animation& animated(engine::SceneObject& o) {
        auto* anim = o.addComponent<engine::Animation>();
        anim->clips = {"Test/Idle", "Test/idle", "Test/walk", "Test/run", "Test/RunForward"};
        anim->defaultClip = "Idle";
        return *anim;
    }

    void frames(int n, double dt = Frame) { testing_support::runFrames(*e, n, dt); }
};

} // namespace movers_testing
