/*
 * Adds the listener to Audio's list on enable; disabling takes it off only if the module still
 * exists.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"

namespace engine {

void AudioListener::onEnable() {
    Audio::of(engine()).listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (Audio* audio = engine().module<Audio>()) audio->listenerDisabled(*this);
}

REGISTER_COMPONENT(AudioListener);

} // namespace engine
