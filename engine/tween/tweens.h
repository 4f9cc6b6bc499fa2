#pragma once
// The module that plays every tween and sequence, in the late frame after routines. Created on
// first use. Tweens on the game clock advance by the scaled frame time, so a time scale of 0
// holds them; tweens on the real clock advance by the real frame time.
//
// The tween kinds live in their own headers (transform_tweens.h, value_tweens.h, sequence.h);
// each builds a playback and hands it to start().

#include "engine/core/engine_module.h"
#include "engine/tween/tween.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class Tweens : public EngineModule {
public:
    explicit Tweens(Engine& engine) : engine_(&engine) {}

    // The engine's tween module, added to it the first time it is asked for.
    static Tweens& of(Engine& engine);

    // Plays the playback from the next late frame on; the handle outlives it.
    Tween start(std::shared_ptr<Playback> playback);
    // Tweens and sequences still playing or paused, not counting those inside sequences.
    std::size_t count() const;

    void lateFrame() override;

private:
    Engine* engine_;
    std::vector<std::shared_ptr<Playback>> playing_;
};

} // namespace engine
