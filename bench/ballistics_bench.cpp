// The bullet's costs in a scene of 500 colliders: one physics step of a bullet in flight (the
// sweep over the stretch it flew and the look-ahead), and the launch prediction of a bullet under
// gravity (up to 2,000 one-unit casts along its falling path).

#include "ballistics/as_bullet.h"
#include "bench/bench_support.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Vec3;

// A bullet object as the template makes it, but with the template's fields set in code: the
// benchmarks' data folder holds no game templates.
AS_Bullet& makeBullet(engine::Engine& e, Vec3 at, Vec3 direction, bool gravity) {
    engine::SceneObject* o = e.createObject("Bullet");
    o->setTag("Bullet");
    o->transform().setPositionAndRotation(at, engine::math::lookRotation(direction));
    o->addComponent<engine::RigidBody>()->useGravity = gravity;
    return *o->addComponent<AS_Bullet>();
}

// The steady state of a flight: every step sweeps a fresh stretch of about 16 units (790 units
// per second, 0.02 s steps) and looks 40 units ahead, low across the block, through prepared
// lines of flight in turn. A bullet that pierces everything keeps sweeping: the hits it resolves
// are counted and forgotten, so each step does the same work as a first pass over that stretch.
void BM_BulletPhysicsStep500Colliders(benchmark::State& state) {
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    bench::fillColliderBlock(*e);
    AS_Bullet& bullet = makeBullet(*e, Vec3(0, 5, -100), Vec3(0, 0, 1), false);
    bullet.DestroyWhenHit = false;
    e->frame(1.0 / 60.0); // the bullet starts and flies off
    engine::RigidBody& body = *bullet.getComponent<engine::RigidBody>();

    struct Flight {
        Vec3 at, direction;
    };
    std::vector<Flight> flights;
    for (int i = 0; i < 1024; ++i) {
        const Vec3 direction = engine::math::normalizedOrZero(
            Vec3(e->random().range(-0.5f, 0.5f), e->random().range(-0.05f, 0.05f), 1));
        const Vec3 from(e->random().range(-90.0f, 90.0f), e->random().range(1.0f, 10.0f), -100);
        flights.push_back({from + direction * e->random().range(20.0f, 180.0f), direction});
    }

    std::size_t next = 0;
    std::int64_t resolved = 0;
    // Putting the bullet on its next line of flight is timed too: it is a few stores, and pausing
    // the clock around it would cost more than it does.
    for (auto _ : state) {
        const Flight& f = flights[next++ % flights.size()];
        bullet.initialPosition = f.at - f.direction * 50.0f;
        bullet.initialDirection = f.direction;
        bullet.transform().setPositionAndRotation(f.at, engine::math::lookRotation(f.direction));
        body.setVelocity(f.direction * bullet.MuzzleVelocity);
        bullet.runningmMagnitude = bullet.MuzzleVelocity * e->time().fixedStep();
        bullet.hittedList.clear();
        bullet.hitcount = 0;
        bullet.hited = false;
        bullet.RayShoot(false);
        if (!bullet.hited) bullet.RunningDetectTarget();
        resolved += bullet.hitcount;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_step"] = static_cast<double>(resolved) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletPhysicsStep500Colliders)->Unit(benchmark::kMicrosecond);

// The longest prediction there is: no hit part anywhere, so the whole path of DetectorLength
// (2,000) steps is walked, first across the block, then beyond it.
void BM_GravityBulletPrediction(benchmark::State& state) {
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    bench::fillColliderBlock(*e);
    AS_Bullet& bullet = makeBullet(*e, Vec3(0, 8, -100), Vec3(0, 0.02f, 1), true);
    e->frame(1.0 / 60.0); // the bullet starts: its launch values are set, its first prediction run

    for (auto _ : state) {
        bullet.PredictionTrajectory();
        benchmark::DoNotOptimize(bullet.targetLocked);
    }
    state.counters["casts"] = bullet.DetectorLength;
}
BENCHMARK(BM_GravityBulletPrediction)->Unit(benchmark::kMicrosecond);

} // namespace
