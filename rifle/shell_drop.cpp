/*
 * Plays one sound per collision and spawns a short-lived effect at the casing. onStart picks the
 * source, onFrame ties its pitch to the time scale, and onCollision plays through it. Sound and
 * effect are independent, so either may be absent.
 */
#include "rifle/shell_drop.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

#include <algorithm>

REGISTER_COMPONENT(ShellDrop,
                   FIELD(audiosource),
                   FIELD(ParticleHit),
                   FIELD(Sounds));

namespace {
constexpr float EffectLife = 3; // seconds
// A source cannot play at pitch 0; while the game is paused the clink is held nearly still.
constexpr float LowestPitch = 0.01f;
} // namespace

void ShellDrop::onStart() {
    // With no sounds listed, audiosource keeps whatever it was set to.
    if (auto* source = getComponent<engine::AudioSource>(); source && !Sounds.empty()) audiosource = source;
}

void ShellDrop::onFrame() {
    // At a time scale of 0.3 the pitch is 0.3; at 0 it is 0.01.
    if (engine::AudioSource* source = audiosource.get(); source && !Sounds.empty())
        source->pitch = std::max(engine().time().scale(), LowestPitch);
}

void ShellDrop::onCollision(const engine::Collision&) {
    if (engine::AudioSource* source = audiosource.get(); source && !Sounds.empty()) {
        const int pick = engine().random().range(0, static_cast<int>(Sounds.size()));
        source->playOneShot(Sounds[static_cast<std::size_t>(pick)]);
    }
    if (ParticleHit.empty()) return;
    const engine::Transform& at = transform();
    if (engine::SceneObject* effect =
            engine().scenes().instantiate(ParticleHit, at.position(), at.rotation()))
        engine().destroy(*effect, EffectLife);
}
