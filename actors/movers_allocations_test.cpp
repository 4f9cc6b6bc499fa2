// The movers' frame allocates nothing once settled: 200 path followers, a crowd and bystanders
// after the first shot, a car on the escape flag, a bike, a spawner at its cap, a rotor and a
// group watch, counted over many frames by this program's global operator new.

#include "actors/ai_changer.h"
#include "actors/bike.h"
#include "actors/cars.h"
#include "actors/crowd.h"
#include "actors/level_characters.h"
#include "actors/movers_test_support.h"
#include "actors/population_spawner.h"
#include "actors/rotate_helicoptor.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

// The replaceable global forms; what they hand out is given back with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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
#pragma GCC diagnostic pop

namespace {

using namespace movers_testing;

TEST_F(MoversTest, NothingIsAllocatedInASettledFrame) {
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

    frames(120); // the bystanders' delay is over
    const long before = allocations.load();
    frames(600);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(movers[1]->enabled());
}

} // namespace
