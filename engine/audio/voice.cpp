/*
 * Plays one clip at a time through an OpenAL source when the device gave one, and keeps a clock of
 * its own beside it, worked out from real time, pitch and a stored offset. Calls that change
 * playback update that clock and then the source if there is one. Questions about state and time
 * go to the source when it exists and to the clock otherwise. The clock has no tick: its position,
 * and whether the clip has ended, are computed when asked for.
 */
#include "engine/audio/voice.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

#include <AL/al.h>

#include <cmath>

namespace engine::audio_detail {

namespace {

// The sound library's axes have +Z towards the listener's back; ours have +Z forward.
void setPosition(ALuint source, Vec3 p) {
    alSource3f(source, AL_POSITION, p.x, p.y, -p.z);
}

} // namespace

// The first alGetError discards any older error, so the second one tells only of alGenSources. On
// failure source_ stays 0 and the voice runs on its clock alone.
Voice::Voice(const Time& clock, bool audible) : clock_(clock) {
    if (!audible) return;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) source_ = source;
}

// The source is deleted before clip_ lets go of the clip, because members are destroyed after this
// body.
Voice::~Voice() {
    if (!source_) return;
    ALuint source = source_;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

double Voice::now() const {
    return clock_.realNow();
}

void Voice::apply(const VoiceSettings& s) {
    // applied_ lets the first call through even when the settings equal the defaults, since the
    // source has not been given them yet.
    if (applied_ && s == settings_) return;
    // The silent clock restarts from where it is, so that a new pitch or loop counts from now.
    settle();
    // This must run while settings_ still holds the old pitch. At offset 2, 3 seconds at pitch 1
    // give 5; one more second at pitch 2 then gives 7, where the old offset would give 2 + 4 * 2 =
    // 10.
    if (state_ == VoiceState::Playing) {
        offset_ = silentTime();
        since_ = now();
    }
    settings_ = s;
    applied_ = true;
    if (!source_) return;
    alSourcef(source_, AL_GAIN, s.gain);
    alSourcef(source_, AL_PITCH, s.pitch);
    alSourcei(source_, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A flat voice sits on the listener and does not fade.
    alSourcei(source_, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
    setPosition(source_, s.spatial ? s.position : Vec3(0));
    alSourcef(source_, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source_, AL_MAX_DISTANCE, s.maxDistance);
}

void Voice::play(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    state_ = VoiceState::Playing;
    offset_ = 0;
    since_ = now();
    if (!source_) return;
    // OpenAL refuses a new buffer on a playing or paused source, so the source is stopped first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->deviceBuffer()));
    alSourceRewind(source_);
    alSourcePlay(source_);
}

void Voice::pause() {
    if (state() != VoiceState::Playing) return;
    // The position is taken before state_ changes, because silentTime adds the elapsed time only
    // while playing.
    offset_ = silentTime();
    state_ = VoiceState::Paused;
    if (source_) alSourcePause(source_);
}

void Voice::resume() {
    if (state() != VoiceState::Paused) return;
    // Counting starts afresh here, so the time spent paused is not added to the offset.
    since_ = now();
    state_ = VoiceState::Playing;
    if (source_) alSourcePlay(source_);
}

void Voice::stop() {
    state_ = VoiceState::Stopped;
    offset_ = 0;
    if (source_) alSourceStop(source_);
}

void Voice::rewind() {
    // A clip that has already run out must be marked stopped first, or the zero offset would make
    // it count as playing again.
    settle();
    offset_ = 0;
    since_ = now();
    if (source_ && state() != VoiceState::Stopped) alSourcef(source_, AL_SEC_OFFSET, 0);
}

VoiceState Voice::state() const {
    if (!source_) return silentState();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // A source that has not been played yet is in OpenAL's initial state and counts as stopped
    // too.
    return VoiceState::Stopped;
}

double Voice::time() const {
    if (!source_) return silentTime();
    if (state() == VoiceState::Stopped) return 0;
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// silentState only computes the end; this stores it, so that a later change of offset, pitch or
// loop cannot bring the finished clip back.
void Voice::settle() {
    if (state_ == VoiceState::Playing && silentState() == VoiceState::Stopped) {
        state_ = VoiceState::Stopped;
        offset_ = 0;
    }
}

VoiceState Voice::silentState() const {
    if (state_ != VoiceState::Playing || settings_.loop) return state_;
    // From offset 1, 4 seconds at pitch 1.5 reach 7: a clip of 6 seconds has ended, one of 8 still
    // plays.
    double at = offset_ + (now() - since_) * settings_.pitch;
    return clip_ && at < clip_->length() ? VoiceState::Playing : VoiceState::Stopped;
}

double Voice::silentTime() const {
    if (!clip_ || silentState() == VoiceState::Stopped) return 0;
    double at = offset_;
    if (state_ == VoiceState::Playing) at += (now() - since_) * settings_.pitch;
    // A looping position grows without limit in the clock and is wrapped here: 7 seconds into a 3
    // second clip reads as 1.
    return settings_.loop ? std::fmod(at, clip_->length()) : at;
}

} // namespace engine::audio_detail
