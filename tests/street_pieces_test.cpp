// The vehicles and street pieces the mission scenes are built from, in the StreetPieces gallery:
// every template loads with something bullets hit, the vehicles carry their seats and wheels,
// a person stands on every rooftop behind its parapet, walkers have the pavements and the
// crossing but not the road, and the street shows from a rooftop 300 units away.
// SNIPER_TEST_FRAMES=folder keeps the frame for people to look at.

#include "actors/wheel_spin.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_test_support.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;
using render_testing::RenderFixture;

struct StreetPieces : RenderFixture {
    void SetUp() override {
        const std::filesystem::path game = testing_support::gameAssets();
        for (const char* entry : {"templates", "scenes", "anim", "layers.json", "build.json"})
            std::filesystem::copy(game / entry, assets.path() / entry,
                                  std::filesystem::copy_options::recursive);
        windowWidth = 640; // enough to tell the pieces apart, cheap for the software driver
        windowHeight = 360;
        RenderFixture::SetUp();
    }

    // Every template of a folder, by resource path.
    std::vector<std::string> templatesIn(const std::string& folder) const {
        std::vector<std::string> paths;
        for (const auto& file : std::filesystem::directory_iterator(assets.path() / "templates" / folder))
            paths.push_back(folder + "/" + file.path().stem().string());
        return paths;
    }
};

TEST_F(StreetPieces, EveryPieceLoadsDrawnAndSolid) {
    std::vector<std::string> all = templatesIn("Vehicles");
    for (const std::string& street : templatesIn("Street"))
        all.push_back(street);
    ASSERT_GE(all.size(), 40u);
    float x = 0;
    for (const std::string& path : all) {
        SCOPED_TRACE(path);
        SceneObject* piece = engine->scenes().instantiate(path, Vec3(x += 120, 0, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(piece->getComponentsInTree<MeshRenderer>().empty());
        bool solid = false;
        for (const Collider* c : piece->getComponentsInTree<Collider>())
            solid = solid || (c->enabled() && !c->isTrigger);
        EXPECT_TRUE(solid) << "nothing for a bullet to hit";
    }
}

TEST_F(StreetPieces, VehiclesCarryTheirSeatsAndRollingWheels) {
    struct Vehicle {
        const char* path;
        std::vector<std::string> seats, wheels;
        bool rolls; // has a WheelSpin (the bike's path behaviour turns its own wheels)
    };
    const std::vector<std::string> car = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vehicle vehicles[] = {
        {"Vehicles/Saloon", {"DriverSeat", "PassengerSeat"}, car, true},
        {"Vehicles/Van", {"DriverSeat", "PassengerSeat"}, car, true},
        {"Vehicles/PoliceCar", {"DriverSeat", "PassengerSeat"}, car, true},
        {"Vehicles/Motorbike", {"RiderSeat"}, {"FrontWheel", "RearWheel"}, false},
        {"Vehicles/Helicopter", {"PilotSeat", "PassengerSeat"}, {}, false},
    };
    for (const Vehicle& v : vehicles) {
        SCOPED_TRACE(v.path);
        SceneObject* vehicle = engine->scenes().instantiate(v.path);
        ASSERT_NE(vehicle, nullptr);
        for (const std::string& seat : v.seats)
            EXPECT_NE(vehicle->findChild(seat), nullptr) << seat;
        for (const std::string& wheel : v.wheels)
            EXPECT_NE(vehicle->findChild(wheel), nullptr) << wheel;
        const auto* spin = vehicle->getComponent<WheelSpin>();
        ASSERT_EQ(spin != nullptr, v.rolls);
        if (!spin) continue;
        std::set<std::string> turned;
        for (const auto& w : spin->wheels)
            if (w.get()) turned.insert(w.get()->name());
        EXPECT_EQ(turned, std::set<std::string>(v.wheels.begin(), v.wheels.end()));
    }
    SceneObject* heli = engine->scenes().instantiate("Vehicles/Helicopter");
    ASSERT_NE(heli, nullptr);
    // The rotors spin about their own z axis: up for the main rotor, across for the tail's.
    const Transform& main = heli->findChild("MainRotor")->transform();
    const Transform& tail = heli->findChild("TailRotor")->transform();
    const Vec3 mainBlade = math::rotate(main.rotation(), math::Right);
    const Vec3 tailBlade = math::rotate(tail.rotation(), math::Up);
    testing_support::runFrames(*engine, 3);
    EXPECT_GT(math::rotate(main.rotation(), math::Forward).y, 0.99f);
    EXPECT_GT(std::abs(math::rotate(tail.rotation(), math::Forward).x), 0.99f);
    EXPECT_LT(glm::dot(math::rotate(main.rotation(), math::Right), mainBlade), 0.99f);
    EXPECT_LT(glm::dot(math::rotate(tail.rotation(), math::Up), tailBlade), 0.99f);
}

// The bike stands on its two wheels alone: given a body (as its path behaviour does once the
// target is down) it falls over onto its side.
TEST_F(StreetPieces, TheBikeFallsOverOnceItHasABody) {
    SceneObject* ground = engine->createObject("Ground");
    ground->addComponent<BoxCollider>()->size = {40, 1, 40};
    ground->transform().setPosition({0, -0.5f, 0});
    SceneObject* bike = engine->scenes().instantiate("Vehicles/Motorbike");
    ASSERT_NE(bike, nullptr);
    testing_support::runFrames(*engine, 2);
    bike->addComponent<RigidBody>()->mass = 180;
    testing_support::runFrames(*engine, 180);
    EXPECT_LT(math::rotate(bike->transform().rotation(), math::Up).y, 0.5f); // lying, not standing
}

TEST_F(StreetPieces, APersonStandsOnEveryRooftopBehindItsParapet) {
    const std::pair<const char*, float> buildings[] = {{"Street/Building3", 9.6f},
                                                       {"Street/Building5", 16},
                                                       {"Street/Building8", 25.6f},
                                                       {"Street/Building12", 38.4f}};
    float x = 0;
    for (const auto& [path, height] : buildings) {
        SCOPED_TRACE(path);
        x += 100;
        ASSERT_NE(engine->scenes().instantiate(path, Vec3(x, 0, 0), Quat(1, 0, 0, 0)), nullptr);
        SceneObject* sniper = engine->createObject("Sniper");
        sniper->transform().setPosition({x + 2, height + 3, 2});
        auto* body = sniper->addComponent<CharacterBody>();
        body->radius = 0.3f;
        body->height = 1.8f;
        body->center = {0, 0.9f, 0};
        body->move({0, -10, 0});
        EXPECT_TRUE(body->isGrounded());
        EXPECT_NEAR(sniper->transform().position().y, height + 0.15f, 0.05f); // on the roof slab
        body->move({20, 0, 0});                                               // walks to the edge
        EXPECT_LT(sniper->transform().position().x, x + 7.5f - 0.3f);         // and no further
        engine->destroy(*sniper);
    }
}

TEST_F(StreetPieces, WalkersHaveThePavementsAndTheCrossingNotTheRoad) {
    ASSERT_TRUE(engine->scenes().loadNow("StreetPieces"));
    const Navigation& nav = Navigation::of(*engine);
    ASSERT_TRUE(nav.hasMesh());
    for (float z : {-50.0f, -30.0f, 20.0f, 45.0f}) {
        SCOPED_TRACE(z);
        EXPECT_TRUE(nav.samplePosition({5, 0.17f, z}, 0.5f));
        EXPECT_TRUE(nav.samplePosition({-5, 0.17f, z}, 0.5f));
        EXPECT_FALSE(nav.samplePosition({0, 0.02f, z}, 1.5f)); // the middle of the road
    }
    EXPECT_TRUE(nav.samplePosition({0, 0.02f, -5}, 0.5f)); // the zebra crossing
    // From one pavement to the other, the road is crossed on the zebra.
    const std::vector<Vec3> path = nav.findPath({-5, 0.17f, -30}, {5, 0.17f, -30});
    ASSERT_FALSE(path.empty());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 a = path[i - 1], b = path[i];
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const Vec3 p = a + (b - a) * t;
            const bool onRoad = std::abs(p.x) < 3.5f;
            EXPECT_TRUE(!onRoad || (p.z > -7.1f && p.z < -2.9f)) << p.x << "," << p.z;
        }
    }
}

TEST_F(StreetPieces, TheStreetShowsFromTheVantageRoof) {
    ASSERT_TRUE(engine->scenes().loadNow("StreetPieces"));
    auto* view = engine->find("Main Camera")->getComponent<Camera>();
    ASSERT_NE(view, nullptr);
    // On the roof of the tall block 330 units down the street, through the scope.
    view->transform().setPositionAndRotation({0, 40.2f, -325}, math::fromEuler(Vec3(5.5f, 0, 0)));
    view->fieldOfView = 7;
    std::shared_ptr<Picture> f = frame();
    ASSERT_TRUE(f);
    const Color sky = render_testing::sample(*f, 0.5f, 0.02f);
    // The facades on both sides of the street stand out against the sky; the road between is grey.
    for (const Vec3 facade : {Vec3(-6.5f, 12, -31), Vec3(6.5f, 12, -38)}) {
        const Vec2 at = whereIs(*view, facade);
        EXPECT_GT(render_testing::difference(render_testing::sample(*f, at.x, at.y), sky), 0.1f);
    }
    const Vec2 road = whereIs(*view, {-1, 0.02f, -40});
    const Color asphalt = render_testing::sample(*f, road.x, road.y);
    EXPECT_LT(render_testing::difference(asphalt, Color{asphalt.r, asphalt.r, asphalt.r, 1}), 0.08f);
}

} // namespace
