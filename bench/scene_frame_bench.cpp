// What a headless frame costs as the scene grows: N small drawable objects (a box shape, a mesh
// renderer and a marker each, no hooks of their own) beside a small on-screen canvas of 30
// images, with input and the widget system running as in the game. Nothing in the frame should
// grow with the objects but the engine's own walk of its component list.

#include "bench/bench_support.h"
#include "engine/core/mesh_shape.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widgets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void buildCanvas(Engine& e) {
    SceneObject* top = e.createObject("Canvas");
    top->addComponent<Canvas>();
    top->addComponent<RectLayout>();
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = e.createObject("Image " + std::to_string(i), top);
        auto* r = o->addComponent<RectLayout>();
        r->position = {static_cast<float>(i % 6) * 120 - 300, static_cast<float>(i / 6) * 80 - 200};
        r->size = {100, 60};
        o->addComponent<Image>();
    }
}

void BM_SceneFrame(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    Input::of(*e);
    Widgets::of(*e);
    buildCanvas(*e);
    for (int i = 0; i < objects; ++i) {
        SceneObject* o = e->createObject("Crate " + std::to_string(i));
        o->transform().setPosition({static_cast<float>(i % 100) * 3, 0, static_cast<float>(i / 100) * 3});
        o->addComponent<MeshShape>()->shape = "box";
        o->addComponent<MeshRenderer>();
        o->addComponent<bench::BenchMarker>();
    }
    e->frame(1.0 / 60.0); // the pending starts

    for (auto _ : state)
        e->frame(1.0 / 60.0);

    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per_object"] = bench::timePerItem(objects);
}
BENCHMARK(BM_SceneFrame)
    ->ArgName("objects")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
