#include "ballistics/as_sound_on_hit.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace {
constexpr float StartPitchFloor = 0.5f; // a hit heard at the start of slow motion stays recognisable
// An audio source refuses a pitch of 0; a paused game holds the sound at this speed instead.
constexpr float PitchFloor = 0.01f;
} // namespace

REGISTER_COMPONENT(AS_SoundOnHit,
                   FIELD(Sounds));

void AS_SoundOnHit::onWake() {
    if (!getComponent<engine::AudioSource>())
        object().addComponent<engine::AudioSource>()->playOnWake = false;
}

void AS_SoundOnHit::onStart() {
    engine::AudioSource* source = getComponent<engine::AudioSource>();
    if (!source || Sounds.empty()) return;
    audiosource = source;
    engine::Engine& e = engine();
    source->pitch = std::max(e.time().scale(), StartPitchFloor);
    source->playOneShot(
        Sounds[static_cast<std::size_t>(e.random().range(0, static_cast<int>(Sounds.size())))], 1);
}

void AS_SoundOnHit::onFrame() {
    if (!audiosource || Sounds.empty()) return;
    audiosource->pitch = std::max(engine().time().scale(), PitchFloor);
}
