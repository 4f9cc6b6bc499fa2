// What a frame of a city costs to draw at 1280 x 720: 2,000 objects (blocks, trees, water
// towers, cars) seen from a sniper's perch, with the sun's shadows and fog, and a weapon drawn by
// its own camera. Runs on whatever GL the video driver gives (SDL_VIDEODRIVER=offscreen: Mesa's
// software renderer). Each iteration is one whole engine frame, waited for until the GL is done.

#include "bench/bench_support.h"
#include "engine/core/mesh_shape.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

using namespace engine;

// Used as a bit position in the cameras' culling masks: 1 << 8 is the weapon camera's whole mask,
// and its complement is the main camera's, so no object is drawn by both.
constexpr int WeaponLayer = 8;

// Returns the renderer rather than the object, so that a caller can still change how the shape is
// drawn, as the ground does with its shadow.
MeshRenderer* addShape(Engine& e, const char* shape, Vec3 position, Vec3 size, Color color,
                       Quat rotation = Quat(1, 0, 0, 0), int layer = 0) {
    SceneObject* o = e.createObject(shape);
    o->transform().setPositionAndRotation(position, rotation);
    o->setLayer(layer);
    auto* s = o->addComponent<MeshShape>();
    s->shape = shape;
    s->size = size;
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    s->segments = std::string(shape) == "sphere" ? 8 : 12;
    auto* r = o->addComponent<MeshRenderer>();
    r->color = color;
    return r;
}

// 2,000 drawn objects on a 20 x 20 block grid, 40 world units a block, plus the ground.
int buildCity(Engine& e) {
    // The fixed seed gives the same city on every run of a build, so timings can be compared.
    // Adding or moving a draw from rng changes everything placed after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    int objects = 0;
    addShape(e, "plane", {0, 0, 0}, {2000, 1, 2000}, {0.5f, 0.62f, 0.4f, 1})->castShadows = false;
    ++objects;
    for (int bx = 0; bx < 20; ++bx)
        for (int bz = 0; bz < 20; ++bz) {
            // Corners run from -400 to 360 in x and from 20 to 780 in z, so every block lies
            // beyond the perch at z = -30.
            Vec3 corner{static_cast<float>(bx - 10) * 40, 0, static_cast<float>(bz) * 40 + 20};
            float height = 6 + unit(rng) * 40;
            float grey = 0.6f + unit(rng) * 0.3f;
            addShape(e, "box", corner + Vec3(12, height / 2, 12), {18, height, 18},
                     {grey, grey * 0.97f, grey * 0.92f, 1});
            addShape(e, "box", corner + Vec3(28, height / 4, 12), {10, height / 2, 16},
                     {grey * 0.9f, grey, grey, 1});
            // Stands on the second box's roof: with height 20 that box is 10 tall and centred at
            // 5, and the cylinder, 4 tall and centred at 12, spans 10 to 14.
            addShape(e, "cylinder", corner + Vec3(28, height / 2 + 2, 12), {3, 4, 3},
                     {0.55f, 0.42f, 0.35f, 1});
            addShape(e, "sphere", corner + Vec3(5 + unit(rng) * 30, 2.5f, 31), Vec3(4),
                     {0.3f, 0.5f, 0.25f, 1});
            addShape(e, "box", corner + Vec3(unit(rng) * 36, 0.8f, 37), {2, 1.5f, 4.5f},
                     {unit(rng), unit(rng) * 0.5f, unit(rng) * 0.4f, 1},
                     math::angleAxis(90.0f * static_cast<float>(bz % 2), math::Up));
            objects += 5;
        }
    return objects;
}

void BM_CityFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    // The last argument, 0, keeps a driver already chosen in the environment. This has to come
    // before the window is made, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    WindowOptions options;
    options.visible = false;
    Window& window = e->addModule<Window>(*e, options);
    Renderer& renderer = e->addModule<Renderer>(*e, window);

    int objects = buildCity(*e);
    SceneObject* look = e->createObject("Look");
    auto* settings = look->addComponent<RenderSettings>();
    settings->fogStart = 80;
    settings->fogEnd = 900;
    SceneObject* sun = e->createObject("Sun");
    sun->transform().setRotationDegrees({50, -30, 0});
    sun->addComponent<Light>()->castShadows = shadows;

    SceneObject* perch = e->createObject("Perch");
    perch->setTag("MainCamera");
    perch->transform().setPositionAndRotation({0, 35, -30}, math::fromEuler({12, 0, 0}));
    auto* view = perch->addComponent<Camera>();
    view->cullingMask = ~(1 << WeaponLayer);
    SceneObject* weaponEye = e->createObject("Weapon Camera", perch);
    auto* weaponView = weaponEye->addComponent<Camera>();
    weaponView->depth = 1;
    // Keeps the city's colours but drops its depth, so that city geometry cannot hide the weapon.
    weaponView->clearFlags = CameraClear::DepthOnly;
    weaponView->cullingMask = 1 << WeaponLayer;
    weaponView->nearClip = 0.05f;
    // Placed in world space, not as a child of the weapon camera: 0.3 to the side of the perch,
    // 0.3 below it and 0.8 further along z. Moving the perch means moving this too.
    addShape(*e, "box", {0.3f, 34.7f, -29.2f}, {0.08f, 0.12f, 0.9f}, {0.15f, 0.15f, 0.17f, 1},
             Quat(1, 0, 0, 0), WeaponLayer);
    ++objects;

    bench::timeDrawnFrames(state, *e, window, renderer);
    state.counters["objects"] = objects;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is what counts here: a software renderer may draw on other threads, which the main
// thread's CPU time would miss. The fps rate follows the same clock.
BENCHMARK(BM_CityFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
