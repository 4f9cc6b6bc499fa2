/*
 * Turns a source's public fields into settings for its voices: one voice for its own clip, made at
 * the first play and then reused, and one for each one-shot. Starting a sound loads the clip,
 * applies settings() to the voice and has startSounding() list the source with the Audio module.
 * From then on follow() sends the current fields and position to the voices and drops finished
 * one-shots. Disabling ends in silence(), which frees the voices and takes the source off the
 * list.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

using audio_detail::OneShot;
using audio_detail::VoiceSettings;
using audio_detail::VoiceState;

namespace {

constexpr std::size_t MaxOneShots = 16; // per source: past this the oldest one-shot gives way

// NaN is tested first because std::clamp would hand it back unchanged. So -2 becomes 0, 3 becomes
// 1 and NaN becomes 1.
float clampedVolume(float volume) {
    return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// Defined here, like the destructor, because the header only declares Voice and OneShot, and their
// unique_ptrs need the complete types.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

Audio& AudioSource::audio() const {
    return Audio::of(engine());
}

void AudioSource::onEnable() {
    if (playOnWake) play();
}

// Besides freeing the voices this takes the source off the module's list, which the destructor
// leaves to this call.
void AudioSource::onDisable() {
    silence();
}

bool AudioSource::canPlay(const char* what) const {
    if (isLive()) return true;
    engine().log().fail("AudioSource on '{}' cannot {} while it is disabled or its object inactive",
                        object().name(), what);
    return false;
}

void AudioSource::play() {
    if (!canPlay("play") || clip.empty()) return;
    std::shared_ptr<const AudioClip> sound = audio().clip(clip.path);
    if (!sound) return;
    // Made only once the clip has loaded, so a missing clip never lists the source. A voice that
    // exists means the source is already listed.
    if (!voice_) {
        voice_ = audio().newVoice();
        startSounding();
    }
    voice_->apply(settings(1, loop));
    voice_->play(std::move(sound));
}

void AudioSource::pause() {
    if (voice_) voice_->pause();
    for (const auto& shot : oneShots_)
        shot->voice->pause();
}

void AudioSource::unpause() {
    if (voice_) voice_->resume();
    for (const auto& shot : oneShots_)
        shot->voice->resume();
}

// The own voice is kept for the next play, while the one-shots are freed. The source stays listed.
void AudioSource::stop() {
    if (voice_) voice_->stop();
    oneShots_.clear();
}

void AudioSource::rewind() {
    if (voice_) voice_->rewind();
}

void AudioSource::playOneShot(const SoundRef& sound, float volumeScale) {
    if (!canPlay("play a one-shot") || sound.empty()) return;
    // Written as a negated range so that NaN, which fails both comparisons, is caught too.
    if (!(volumeScale >= 0 && volumeScale <= 1)) {
        float safe = clampedVolume(volumeScale);
        engine().log().fail("AudioSource on '{}': one-shot volume scale {} is outside 0..1; using {}",
                            object().name(), volumeScale, safe);
        volumeScale = safe;
    }
    std::shared_ptr<const AudioClip> loaded = audio().clip(sound.path);
    if (!loaded) return;
    // New shots go to the back, so the front is the oldest. Finished shots count until follow()
    // drops them.
    if (oneShots_.size() >= MaxOneShots) oneShots_.erase(oneShots_.begin());
    auto shot = std::make_unique<OneShot>(OneShot{audio().newVoice(), volumeScale});
    shot->voice->apply(settings(volumeScale, false));
    shot->voice->play(std::move(loaded));
    oneShots_.push_back(std::move(shot));
    startSounding();
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->state() == VoiceState::Playing;
}

float AudioSource::time() const {
    return voice_ ? static_cast<float>(voice_->time()) : 0.0f;
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0;
    std::shared_ptr<const AudioClip> sound = audio().clip(clip.path);
    return sound ? static_cast<float>(sound->length()) : 0.0f;
}

VoiceSettings AudioSource::settings(float scale, bool looping) {
    // Scenes and game code set the fields freely: an impossible value is told once per source.
    bool tell = !reportedFields_;
    auto fix = [&](const char* field, float value, const char* problem, float used) {
        if (tell)
            engine().log().fail("AudioSource on '{}': {} {} {}; using {}", object().name(), field, value,
                                problem, used);
        reportedFields_ = true;
        return used;
    };
    VoiceSettings s;
    float level =
        volume >= 0 && volume <= 1 ? volume : fix("volume", volume, "is outside 0..1", clampedVolume(volume));
    s.gain = mute ? 0.0f : level * scale;
    s.pitch = pitch > 0 && std::isfinite(pitch) ? pitch : fix("pitch", pitch, "is not above 0", 1);
    s.loop = looping;
    s.spatial = spatial;
    s.position = transform().position();
    s.minDistance = minDistance > 0 && std::isfinite(minDistance)
                        ? minDistance
                        : fix("minDistance", minDistance, "is not above 0", 1);
    // Compared with the corrected minimum: minDistance -1 and maxDistance 0.5 give 1 and 1.
    s.maxDistance = maxDistance >= s.minDistance
                        ? maxDistance
                        : fix("maxDistance", maxDistance, "is below minDistance", s.minDistance);
    return s;
}

void AudioSource::startSounding() {
    if (sounding_) return;
    audio().sourceSounding(*this);
    sounding_ = true;
}

void AudioSource::follow() {
    if (voice_) voice_->apply(settings(1, loop));
    // Paused shots are not Stopped, so they survive until unpause().
    std::erase_if(oneShots_, [](const auto& shot) { return shot->voice->state() == VoiceState::Stopped; });
    for (const auto& shot : oneShots_)
        shot->voice->apply(settings(shot->scale, false));
}

void AudioSource::silence() {
    voice_.reset();
    oneShots_.clear();
    if (!sounding_) return;
    // The module is looked up as a pointer that may be null, unlike in audio(), and then there is
    // no list to leave.
    if (Audio* a = engine().module<Audio>()) a->sourceSilent(*this);
    sounding_ = false;
}

REGISTER_COMPONENT(AudioSource,
                   FIELD(clip),
                   FIELD(volume),
                   FIELD(pitch),
                   FIELD(loop),
                   FIELD(mute),
                   FIELD(playOnWake),
                   FIELD(spatial),
                   FIELD(minDistance),
                   FIELD(maxDistance));

} // namespace engine
