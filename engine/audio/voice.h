#pragma once
// One channel of sound, for the audio code only: a source on the sound device while it has one to
// give, and in any case a silent clock that keeps the same state, so that a clip's time and its
// end behave alike with and without sound. Device names are plain numbers here: no device
// library header is included.

#include "engine/core/math.h"

#include <memory>

namespace engine {

class AudioClip;
class Time;

namespace audio_detail {

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
    float gain = 1;  // 0..1, before the listener's volume
    float pitch = 1; // above 0
    bool loop = false;
    bool spatial = false;
    Vec3 position{0, 0, 0};  // world units, when spatial
    float minDistance = 1;   // world units
    float maxDistance = 500; // world units
    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

class Voice {
public:
    // With `audible`, asks the current device for a source; without one the voice is silent.
    Voice(const Time& clock, bool audible);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    bool audible() const { return source_ != 0; }

    void apply(const VoiceSettings& settings);        // takes effect at once
    void play(std::shared_ptr<const AudioClip> clip); // from its beginning
    void pause();                                     // only while playing
    void resume();                                    // only while paused
    void stop();
    void rewind(); // time back to 0, still playing or paused as it was

    VoiceState state() const;
    double time() const; // seconds into the clip; 0 when stopped

private:
    void settle(); // the silent clock ran past the end of a clip that does not loop: stopped
    VoiceState silentState() const;
    double silentTime() const;
    double now() const;

    const Time& clock_;
    unsigned source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    bool applied_ = false;
    // The silent clock: `offset_` seconds into the clip at real time `since_`, moving at the
    // pitch while playing.
    VoiceState state_ = VoiceState::Stopped;
    double offset_ = 0;
    double since_ = 0;
};

// A one-shot of an AudioSource: its voice and how loud it is against the source's volume.
struct OneShot {
    std::unique_ptr<Voice> voice;
    float scale; // 0..1
};

} // namespace audio_detail
} // namespace engine
