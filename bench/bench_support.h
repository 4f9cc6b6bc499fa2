#pragma once
// What the benchmarks share: a throw-away data folder that they fill with generated files at
// start, a quiet headless engine reading from it, and the small component types those files use.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Renderer;
class Window;
} // namespace engine

namespace bench {

// A data folder (with an empty build list) under the system's temporary folder, removed with
// the object.
class DataFolder : public testing_support::TempFolder {
public:
    DataFolder();
    // Writes a document below the folder, creating folders on the way.
    void write(const std::string& relative, const nlohmann::json& doc) const;
};

// A headless engine on `assets` that keeps plain log lines off the terminal.
std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& assets);

// The kind of component scenes are full of: a few plain fields and no hooks of its own.
struct BenchMarker : engine::Component {
    int kind = 0;
    float weight = 1;
    engine::Vec3 offset{0, 0, 0};
};

struct BenchLabel : engine::Component {
    std::string text;
    engine::Color colour;
    bool visible = true;
};

struct BenchLink : engine::Component {
    engine::Ref<engine::SceneObject> target;
};

// The time each of `items` took in one iteration, shown as "250ns" and the like.
benchmark::Counter timePerItem(double items);

// 500 colliders of the three primitive kinds scattered over a 200 x 200 block centred on the
// origin, 0.5 to 20 high, with a ground slab under them; every tenth one is a trigger, every
// twentieth on layer 2, so masks and the trigger rule both do work.
void fillColliderBlock(engine::Engine& e);

// An object entry with a name, a pose and a marker whose fields vary with `n`.
nlohmann::json markedEntry(const std::string& name, int n);

// The object and all its descendants.
std::size_t countObjects(const engine::SceneObject& o);

// Times whole engine frames drawn into `window`, each waited for until the GL is done, after one
// untimed frame that runs the starts and uploads meshes and pictures; counts the last frame's
// draw calls and triangles. SNIPER_BENCH_FRAME=file.png keeps that frame, to see what was measured.
void timeDrawnFrames(benchmark::State& state, engine::Engine& e, engine::Window& window,
                     engine::Renderer& renderer);

// Times one headless frame of 1/60 s an iteration, with the logic (starts and frames, input and
// clean-up), physics, navigation and animation shares of a frame as counters in milliseconds,
// from the engine's own frame timers.
void timeHeadlessFrames(benchmark::State& state, engine::Engine& e);

} // namespace bench
