/*
 * Owns the OpenAL device and context, the cache of decoded clips, and the lists of enabled
 * listeners and sounding sources. Components enter and leave those lists through the private
 * calls, and lateFrame() places the last enabled listener before each sounding source follows its
 * object. When no device opens, `device_` stays null: the device calls are skipped, while clips
 * still load and the lists are still kept.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/library_chatter.h"
#include "engine/audio/voice.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view SoundPrefix = "Sounds/";

// The sound library's axes have +Z towards the listener's back; ours have +Z forward.
void setListenerPose(Vec3 position, Vec3 forward, Vec3 up) {
    // Negating Z turns our forward (0, 0, 1) into (0, 0, -1), the library's own forward. Position,
    // forward and up all need the same flip, or left and right would no longer agree with the
    // scene.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace

struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

Audio& Audio::of(Engine& engine) {
    return engine.moduleOrAdd<Audio>();
}

Audio::Audio(Engine& engine, const std::string& deviceName) : engine_(engine) {
    quietSoundLibraries();
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Any of the three steps may fail. What was opened is released, context before device, and
    // `device_` is left null, which is what hasDevice() reports.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        engine_.log().info("no sound device{} could be opened: the game runs without sound",
                           deviceName.empty() ? "" : " named '" + deviceName + "'");
        return;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    device_ = std::make_unique<Device>(Device{device, context});
}

Audio::~Audio() {
    // The clips may outlive this module in someone's hands; their samples must not outlive the device.
    for (auto& [path, clip] : clips_)
        if (clip) clip->releaseDeviceBuffer();
    if (!device_) return;
    // The order matters: a context should not be current when it is destroyed, and a device cannot
    // be closed while it still has contexts or buffers.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

void Audio::setVolume(float volume) {
    // Written as a negated range test so that NaN, which fails every comparison, lands here too.
    // 1.5 becomes 1, -0.2 becomes 0 and NaN becomes 1.
    if (!(volume >= 0 && volume <= 1)) {
        float safe = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
        engine_.log().fail("audio volume {} is outside 0..1; using {}", volume, safe);
        volume = safe;
    }
    volume_ = volume;
    if (device_) alListenerf(AL_GAIN, volume_);
}

AudioListener* Audio::listener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

std::shared_ptr<const AudioClip> Audio::clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> loaded = load(path);
    // A null result is stored as well, so a bad path is searched for and logged once and later
    // calls return null at once.
    clips_.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<AudioClip> Audio::load(std::string_view path) {
    if (!path.starts_with(SoundPrefix) || !Assets::validResourcePath(path)) {
        engine_.log().fail("'{}' is not a sound path: sounds are named {}NAME", path, SoundPrefix);
        return nullptr;
    }
    std::string_view name = path.substr(SoundPrefix.size());
    std::filesystem::path file = engine_.assets().find("sounds", name, {".wav", ".ogg", ".flac"});
    if (file.empty()) {
        engine_.log().fail("sound '{}' not found: no sounds/{}.wav, .ogg or .flac in {} or {}", path, name,
                           engine_.assets().root().string(), engine_.assets().generatedRoot().string());
        return nullptr;
    }
    std::string error;
    std::shared_ptr<AudioClip> loaded = AudioClip::load(std::string(path), file, hasDevice(), error);
    if (!loaded) engine_.log().fail("sound '{}' cannot be played from {}: {}", path, file.string(), error);
    return loaded;
}

void Audio::lateFrame() {
    if (AudioListener* l = listener()) placeListener(*l);
    for (AudioSource* source : sounding_)
        source->follow();
}

void Audio::placeListener(const AudioListener& listener) {
    if (!device_) return;
    const Transform& t = listener.transform();
    setListenerPose(t.position(), t.forward(), t.up());
}

std::unique_ptr<audio_detail::Voice> Audio::newVoice() {
    auto voice = std::make_unique<audio_detail::Voice>(engine_.time(), hasDevice());
    // The voice is returned even when it is silent, so callers always get one. The flag keeps a
    // crowded scene from logging this for each further sound.
    if (hasDevice() && !voice->audible() && !reportedNoVoices_) {
        engine_.log().fail("the sound device has no voice left: further sounds play silently");
        reportedNoVoices_ = true;
    }
    return voice;
}

void Audio::listenerEnabled(AudioListener& listener) {
    listeners_.push_back(&listener);
    // Placing it now means sounds started before the next lateFrame() are already heard from the
    // right spot.
    placeListener(listener);
}

void Audio::listenerDisabled(AudioListener& listener) {
    // Erasing keeps the order of the others: with A, B and C enabled in turn, disabling C makes B
    // the one that hears, from the next lateFrame() on.
    std::erase(listeners_, &listener);
}

void Audio::sourceSounding(AudioSource& source) {
    sounding_.push_back(&source);
}

void Audio::sourceSilent(AudioSource& source) {
    std::erase(sounding_, &source);
}

} // namespace engine
