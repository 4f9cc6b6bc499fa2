#pragma once
// A sound player on a scene object. It plays its own clip (play, pause, stop, rewind) and, beside
// it, one-shots that may overlap each other (playOneShot). A spatial source sounds from its
// object's position and fades with distance (only mono clips can be placed: stereo ones play flat);
// a flat one sounds the same everywhere. What is heard is its volume times the listener's volume
// (Audio::setVolume).
//
// Field changes take effect at the next play and, for a source that is sounding, within the frame.
// Disabling or destroying the source stops everything it plays. Nothing pauses it but the game.

#include "engine/core/component.h"
#include "engine/core/resource_ref.h"

#include <memory>
#include <vector>

namespace engine {

class Audio;

namespace audio_detail {
class Voice;
struct OneShot;
struct VoiceSettings;
} // namespace audio_detail

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    SoundRef clip;           // the source's own clip, "Sounds/NAME"
    float volume = 1;        // 0..1
    float pitch = 1;         // playback speed, above 0: 2 plays twice as fast and an octave higher
    bool loop = false;       // the clip starts over at its end until stopped
    bool mute = false;       // plays on, unheard
    bool playOnWake = true;  // plays the clip each time the source is enabled, the first included
    bool spatial = false;    // sounds from the object's position; false: flat, the same everywhere
    float minDistance = 1;   // world units: full volume this close and closer (spatial only)
    float maxDistance = 500; // world units: it fades no further beyond this (spatial only)

    void play();    // the clip from its beginning, restarting it if it plays or is paused
    void pause();   // holds the clip and the one-shots where they are
    void unpause(); // goes on from where pause held them
    void stop();    // ends the clip and the one-shots; the clip's time goes back to 0
    void rewind();  // the clip's time back to 0; it plays on if it was playing
    // Plays `sound` once at volume × volumeScale (0..1) over whatever else plays; the source's own
    // clip, its time and whether it plays stay as they were.
    void playOneShot(const SoundRef& sound, float volumeScale = 1);

    bool isPlaying() const;   // the own clip is playing: neither paused nor stopped nor at its end
    float time() const;       // seconds into the own clip; 0 when stopped
    float clipLength() const; // seconds of the clip field's clip; 0 when there is none

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Audio;

    Audio& audio() const;
    bool canPlay(const char* what) const; // logs and refuses while disabled or inactive
    audio_detail::VoiceSettings settings(float scale, bool looping); // checked field values
    void startSounding(); // has the module update this source every frame
    void follow();        // each frame while sounding: field values and position to the voices
    void silence();       // stops and frees every voice

    std::unique_ptr<audio_detail::Voice> voice_;                   // the own clip's, from its first play
    std::vector<std::unique_ptr<audio_detail::OneShot>> oneShots_; // those still sounding
    bool sounding_ = false;       // listed by the module for its frame updates
    bool reportedFields_ = false; // an impossible field value was logged
};

} // namespace engine
