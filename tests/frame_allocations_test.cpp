// The frame allocates nothing once a scene has settled: the real shooting range (also with the
// mission HUD, and with a gunman and a wanderer in it) and main menu, set up as the game's own
// headless and windowed runs set them up, the street mission, and a street of movers built in
// code (200 path followers, a crowd and bystanders after the first shot, a car on the escape
// flag, a bike, a spawner at its cap, a rotor and a group watch) and a rifle bullet crossing
// trigger volumes, and the mission scripts staging their people after the first shot, counted over many
// frames by this program's global operator new. The GL driver allocates with malloc and is not counted.

#include "actors/ai_changer.h"
#include "actors/bike.h"
#include "actors/cars.h"
#include "actors/crowd.h"
#include "actors/enemy.h"
#include "actors/level_characters.h"
#include "actors/movers_test_support.h"
#include "actors/population_spawner.h"
#include "actors/rotate_helicoptor.h"
#include "ballistics/ballistics_test_support.h"
#include "bridge/desktop_publisher.h"
#include "engine/core/mesh_shape.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "engine/widgets/widgets.h"
#include "missions/ambush.h"
#include "missions/bullet_distance_counter.h"
#include "missions/convoy.h"
#include "missions/later_pickup.h"
#include "missions/level02_walk.h"
#include "missions/level1.h"
#include "missions/level15.h"
#include "missions/level3.h"
#include "missions/level5.h"
#include "missions/level7.h"
#include "missions/person_run.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

// The replaceable global forms; what they hand out is given back with free.
void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return countedAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int SettleFrames = 600; // ten seconds: openings, tweens and first sounds are over
constexpr int CountedFrames = 600;

// Heap allocations over the counted frames after `settle` settling ones; `step` runs one frame.
template <class Step>
long allocationsOver(Step&& step, int settle = SettleFrames) {
    for (int i = 0; i < settle; ++i)
        step();
    const long before = allocations.load();
    for (int i = 0; i < CountedFrames; ++i)
        step();
    return allocations.load() - before;
}

void startPlatform(Engine& e, bool onScreen) {
    std::string error;
    ASSERT_TRUE(installDesktopPublisher(e, {}, onScreen, error)) << error;
}

class FrameAllocations : public ::testing::TestWithParam<const char*> {};

void expectNone(long made, const char* run, const char* scene) {
    ::testing::Test::RecordProperty("allocations_per_frame",
                                    std::to_string(static_cast<double>(made) / CountedFrames));
    EXPECT_EQ(made, 0) << "allocations in " << CountedFrames << " " << run << " frames of " << scene;
}

// A headless run of the scene, as the game's --headless sets it up.
void expectNoneHeadless(Engine& e, const char* scene) {
    e.log().setCapture(false);
    Input::of(e);
    Widgets::of(e);
    startPlatform(e, false);
    ASSERT_TRUE(e.scenes().loadNow(scene));
    expectNone(allocationsOver([&] { e.frame(1.0 / 60.0); }), "headless", scene);
}

TEST_P(FrameAllocations, NoneInASettledHeadlessFrame) {
    auto e = testing_support::makeTestEngine();
    expectNoneHeadless(*e, GetParam());
}

// A windowed run of the scene, as the game's window sets it up.
void expectNoneWindowed(Engine& e, const char* scene) {
    e.log().setCapture(false);
    Window* window = nullptr;
    try {
        WindowOptions options;
        options.visible = false;
        window = &e.addModule<Window>(e, options);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window: " << error.what();
    }
    Input::of(e);
    e.addModule<Renderer>(e, *window);
    e.addModule<WidgetRenderer>(e, *window);
    e.addModule<Overlay>(e, *window);
    startPlatform(e, true);
    ASSERT_TRUE(e.scenes().loadNow(scene));
    auto step = [&] {
        e.frame(1.0 / 60.0);
        window->present();
    };
    // The scene settles undrawn but for its last second, in which the drawing does its first-use
    // work (buffers, glyph pages, pictures) before the count; every counted frame is drawn.
    constexpr int DrawnSettleFrames = 60;
    window->setDrawing(false);
    for (int i = 0; i < SettleFrames - DrawnSettleFrames; ++i)
        step();
    window->setDrawing(true);
    expectNone(allocationsOver(step, DrawnSettleFrames), "windowed", scene);
}

TEST_P(FrameAllocations, NoneInASettledWindowedFrame) {
    auto e = testing_support::makeTestEngine();
    expectNoneWindowed(*e, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameAllocations, ::testing::Values("ShootingRange", "MainMenu"));

// The street, busy before the first shot (traffic, walkers, the courier running and checked twice
// a second), headless only: twelve hundred frames of it through the software GL driver would take
// minutes.
TEST(StreetFrameAllocations, NoneInASettledHeadlessFrame) {
    auto e = testing_support::makeTestEngine();
    expectNoneHeadless(*e, "Street");
}

// The range with enemies in it: a gunman walking a street in to its destination, out of reach
// (his shots are events), and a wanderer turning, running and standing.
TEST(EnemyFrameAllocations, NoneWhileGunmenRunAndWanderersWander) {
    auto e = testing_support::makeTestEngine();
    e->log().setCapture(false);
    Input::of(*e);
    Widgets::of(*e);
    startPlatform(*e, false);
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    SceneObject* street = e->createObject("Street");
    street->transform().setPosition({0, 0, 200});
    auto* ground = street->addComponent<MeshShape>();
    ground->shape = "plane";
    ground->size = {20, 1, 200};
    street->addComponent<NavSurface>();
    Navigation::of(*e).rebuild();
    SceneObject* goal = e->createObject("Goal");
    goal->setTag("destination");
    goal->transform().setPosition({0, 0, 150});
    SceneObject* gunman =
        e->scenes().instantiate("Actors/AttackingGunman", Vec3(5, 0, 250), Quat(1, 0, 0, 0));
    ASSERT_TRUE(gunman);
    SceneObject* wanderer =
        e->scenes().instantiate("Characters/Bystander", Vec3(-5, 0, 120), Quat(1, 0, 0, 0));
    ASSERT_TRUE(wanderer);
    wanderer->addComponent<Enemy>();
    expectNone(allocationsOver([&] { e->frame(1.0 / 60.0); }), "headless", "ShootingRange with enemies");
    EXPECT_LT(gunman->transform().position().z, 200) << "he walked in all along";
}

using movers_testing::MoversTest;

TEST_F(MoversTest, NoneInASettledFrameOfMovers) {
    std::vector<Vec3> ring;
    for (int k = 0; k < 12; ++k) {
        const float a = engine::math::Pi * 2 * static_cast<float>(k) / 12;
        ring.push_back({60 * std::sin(a), 0, 60 * std::cos(a)});
    }
    AIWayPoints& route = path(ring);
    std::vector<BezierMover*> movers;
    for (int n = 0; n < 200; ++n) {
        movers.push_back(&mover(route, 1 + static_cast<float>(n % 10)));
        movers.back()->time = static_cast<float>(n) * 12 / 200;
    }
    animated(movers[0]->object());
    e->createObject("Crowd")->addComponent<Crowd>()->crowds = &movers[0]->object();
    animated(movers[1]->object());
    e->createObject("Changer")->addComponent<AiChanger>()->People = &movers[1]->object();
    auto* car = movers[2]->object().addComponent<cars>();
    car->vehicel = &movers[2]->object();
    auto* bike = e->createObject("Bike")->addComponent<Bike>();
    bike->tire1 = e->createObject("Front");
    bike->tire2 = e->createObject("Back");
    e->createObject("Placed")->setTag("Walker");
    data.write("templates/Test/Walker.json", R"({ "name": "Walker", "tag": "Walker" })");
    auto* spawn = e->createObject("Spawner")->addComponent<Spawner>();
    spawn->Objectman.path = "Test/Walker";
    spawn->enemyCount = 1;
    e->createObject("Rotor")->addComponent<Rotate_helicoptor>();
    e->createObject("Watch")->addComponent<LevelCharacters>()->characters = e->createObject("Group");
    Gun::shot = true;
    MissionEscapes::Level02Walk = true;
    e->log().setCapture(false);

    expectNone(allocationsOver([&] { frames(1); }), "headless", "the movers' street");
    EXPECT_TRUE(movers[1]->enabled()); // the bystanders' delay was over within the settling
}

// The mission scripts after the first shot, their people walking a ring far from where they
// escape: the half-second checks, the staging, the distance read-out changing every frame.
TEST_F(MoversTest, NoneInASettledFrameOfMissionScripts) {
    std::vector<Vec3> ring;
    for (int k = 0; k < 8; ++k) {
        const float a = engine::math::Pi * 2 * static_cast<float>(k) / 8;
        ring.push_back({40 * std::sin(a), 0, 40 * std::cos(a)});
    }
    AIWayPoints& route = path(ring);
    auto walker = [&](const std::string& name) {
        BezierMover& m = mover(route, 1, name);
        animated(m.object());
        return &m.object();
    };
    SceneObject* far = e->createObject("FarAway");
    far->transform().setPosition({0, 0, 1000});
    auto* one = e->createObject("Level1")->addComponent<Level1>();
    one->target = walker("Target1");
    one->destination = far;
    auto* walk = far->addComponent<Level02Walk>();
    walk->Girl = walker("Girl");
    walk->Target = walk->Girl;
    auto* market = far->addComponent<Level3>();
    market->target = walker("Target3");
    market->crowd1 = walker("Crowd");
    market->there = e->createObject("There");
    auto* getaway = walker("Car")->addComponent<Level7>();
    getaway->car = &getaway->object();
    getaway->destination = far;
    auto* runner = walker("Person1")->addComponent<Level6>();
    runner->person1 = &runner->object();
    runner->destination = far;
    auto* hurt = walker("Runner")->addComponent<Level15>();
    hurt->target = &hurt->object();
    hurt->destination = far;
    auto* counter = e->createObject("Counter")->addComponent<Level4_Part2>();
    counter->target = far;
    counter->player = e->createObject("Player");
    counter->bulletdistance = e->createObject("ReadOut")->addComponent<engine::Text>();
    auto* convoy = e->createObject("Convoy")->addComponent<Level20>();
    convoy->car1 = walker("Car1");
    convoy->car2 = walker("Car2");
    convoy->car3 = walker("Car3");
    convoy->Destinaton = far;
    auto* ambush = e->createObject("Ambush")->addComponent<Level11>();
    ambush->enemy1 = walker("Gunman1");
    auto* pickup = e->createObject("Pickup")->addComponent<Level14Second>();
    pickup->car = walker("PickupCar");
    pickup->target = walker("Passenger");
    pickup->carpoint = far;
    e->createObject("Survival")->addComponent<Level5>();
    Gun::shot = true;
    e->log().setCapture(false);

    expectNone(allocationsOver([&] { frames(1); }), "headless", "the mission scripts");
    EXPECT_GT(counter->initial, 150) << "the read-out changed all along";
}

// A rifle bullet crossing a row of thin trigger volumes: its sweeps, the entries it reports and
// their delivery reuse what the shot before made.
TEST(ShotFrameAllocations, NoneWhileARifleBulletCrossesTriggerVolumes) {
    struct Entries : Component {
        int heard = 0;
        void onTriggerEnter(Collider&) override { ++heard; }
    };
    auto e = testing_support::makeTestEngine();
    e->log().setCapture(false);
    std::vector<Entries*> volumes;
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = e->createObject("Volume");
        o->transform().setPosition({0, 0, 100 + 60.0f * static_cast<float>(i)});
        auto* c = o->addComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {4, 4, 0.05f};
        volumes.push_back(o->addComponent<Entries>());
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            e->frame(1.0 / 60.0);
    };
    range::fireRifleBullet(*e, Vec3(0), Vec3(0, 0, 1));
    frames(60);
    range::fireRifleBullet(*e, Vec3(0), Vec3(0, 0, 1));
    frames(3); // its start and first sweeps
    const long before = allocations.load();
    frames(40); // 0.7 s: past the last volume at 400
    expectNone(allocations.load() - before, "flight", "a row of trigger volumes");
    for (const Entries* v : volumes)
        EXPECT_EQ(v->heard, 2);
}

} // namespace
