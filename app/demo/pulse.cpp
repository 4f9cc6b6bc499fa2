/*
 * An endless routine awaits stepTo for each change of scale, so one step ends before the next
 * begins.
 */
#include "app/demo/pulse.h"

#include "engine/core/engine.h"

REGISTER_COMPONENT(Pulse,
                   FIELD(grow),
                   FIELD(beat),
                   FIELD(beats));

void Pulse::onStart() {
    startRoutine(beatForever());
}

engine::Routine Pulse::beatForever() {
    while (true) {
        co_await stepTo(grow);
        co_await engine::waitSeconds(beat);
        co_await stepTo(1.0f);
        // Waiting here makes the loop yield each round, even when beat is zero.
        co_await engine::nextFrame();
        ++beats;
    }
}

engine::Routine Pulse::stepTo(float scale) {
    const engine::Vec3 from = transform().localScale();
    const double start = engine().time().now();
    // The captured locals live in this suspended routine, so the references stay valid during the
    // wait.
    co_await engine::waitUntil([&] {
        float t = beat > 0 ? static_cast<float>((engine().time().now() - start) / beat) : 1.0f;
        transform().setLocalScale(engine::math::lerp(from, engine::Vec3(scale), t));
        return t >= 1.0f;
    });
}
