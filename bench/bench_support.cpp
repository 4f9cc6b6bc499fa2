/*
 * Builds benchmark input and times engine frames over it: generated documents go into a temporary
 * folder, an engine is opened on a folder, and the timing loops leave their results in the
 * benchmark state's counters. The generators pick shapes, layers and fields by remainders of an
 * index, so the mix does not depend on random draws.
 */
#include "bench/bench_support.h"
#include "engine/anim/animation_system.h"
#include "engine/nav/navigation.h"

#include "engine/core/component_type.h"
#include "engine/physics/collider.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace bench {

namespace fs = std::filesystem;

// Generated documents use these names as keys, as markedEntry does, so a renamed field must change
// there too.
REGISTER_COMPONENT(BenchMarker,
                   FIELD(kind),
                   FIELD(weight),
                   FIELD(offset));
REGISTER_COMPONENT(BenchLabel,
                   FIELD(text),
                   FIELD(colour),
                   FIELD(visible));
REGISTER_COMPONENT(BenchLink,
                   FIELD(target));

DataFolder::DataFolder() {
    write("build.json", {{"scenes", nlohmann::json::array()}});
}

void DataFolder::write(const std::string& relative, const nlohmann::json& doc) const {
    TempFolder::write(relative, doc.dump(1));
}

std::unique_ptr<engine::Engine> makeEngine(const fs::path& assets) {
    auto e = testing_support::makeTestEngine({.assetsDir = assets});
    e->log().setCapture(false); // nothing reads the lines, and a long run would keep them all
    return e;
}

benchmark::Counter timePerItem(double items) {
    using benchmark::Counter;
    // The rate flag gives items times iterations per second, and the invert flag turns it over:
    // 200 items in 1,000 iterations taking 2 s are 100,000 per second, shown as 10 us each.
    return Counter(items, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void fillColliderBlock(engine::Engine& e) {
    using engine::Vec3;
    engine::Random& r = e.random();
    e.createObject("Ground")->addComponent<engine::BoxCollider>()->size = Vec3(200, 1, 200);
    // The ground is the first of the 500 colliders, hence 499 here.
    for (int i = 0; i < 499; ++i) {
        engine::SceneObject* o = e.createObject("Thing " + std::to_string(i));
        o->transform().setPosition(
            Vec3(r.range(-100.0f, 100.0f), r.range(0.5f, 20.0f), r.range(-100.0f, 100.0f)));
        o->transform().setRotationDegrees(Vec3(0, r.range(0.0f, 360.0f), 0));
        // A multiple of 20 is also one of 10, so these 25 objects are triggers as well.
        if (i % 20 == 0) o->setLayer(2);
        engine::Collider* c = nullptr;
        switch (i % 3) {
        case 0:
            c = o->addComponent<engine::BoxCollider>();
            break;
        case 1:
            c = o->addComponent<engine::SphereCollider>();
            break;
        default:
            c = o->addComponent<engine::CapsuleCollider>();
            break;
        }
        c->isTrigger = i % 10 == 0;
    }
}

// For n = 123 the kind is 3, the weight 1.5, the position (23, 2, 1) and the turn 231 degrees; the
// whole-number n / 100 starts a new row every 100 entries.
nlohmann::json markedEntry(const std::string& name, int n) {
    nlohmann::json marker = {{"kind", n % 5}, {"weight", 0.25 * (n % 9)}, {"offset", {0, 1, n % 3}}};
    return {
        {"name", name},
        {"position", {n % 100, 0.5 * (n % 7), n / 100}},
        {"rotation", {0, (n * 37) % 360, 0}},
        {"components", {{"BenchMarker", std::move(marker)}}},
    };
}

std::size_t countObjects(const engine::SceneObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        n += countObjects(*o.child(i));
    return n;
}

void timeDrawnFrames(benchmark::State& state, engine::Engine& e, engine::Window& window,
                     engine::Renderer& renderer) {
    e.frame(1.0 / 60.0);
    // Waits for the uploads, which would otherwise run into the first timed frame.
    glFinish();
    for (auto _ : state) {
        e.frame(1.0 / 60.0);
        glFinish();
        window.present();
    }
    if (const char* keep = std::getenv("SNIPER_BENCH_FRAME")) renderer.capture()->savePng(keep);
    // Read once after the loop, so these are one frame's figures, not sums.
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

// No untimed frame is run here: starts still pending count in the first iteration unless the
// caller has run a frame before.
void timeHeadlessFrames(benchmark::State& state, engine::Engine& e) {
    e.measureFrames(true);
    const auto* nav = e.module<engine::Navigation>();
    const auto* animation = e.module<engine::AnimationSystem>();
    double logic = 0, physics = 0, navigation = 0, animating = 0;
    for (auto _ : state) {
        e.frame(1.0 / 60.0);
        const engine::FrameTimes& t = e.frameTimes();
        logic += t.logic + t.input + t.cleanup;
        physics += t.physics;
        for (const auto& m : t.lateByModule) {
            if (m.module == nav) navigation += m.seconds;
            if (m.module == animation) animating += m.seconds;
        }
    }
    // Turns summed seconds into milliseconds per frame: 3 s over 1,000 iterations gives 3.
    const double ms = 1000.0 / static_cast<double>(state.iterations());
    state.counters["logic_ms"] = logic * ms;
    state.counters["physics_ms"] = physics * ms;
    state.counters["nav_ms"] = navigation * ms;
    state.counters["anim_ms"] = animating * ms;
}

} // namespace bench
