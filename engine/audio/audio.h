#pragma once
// The sound of an engine: the output device, the listener and the clips. AudioSource components
// play sounds and the enabled AudioListener's object hears them. This module is made the first
// time one of them asks for it, opens the device then, and once a frame, after the routines,
// moves the listener and the positioned sources to their objects.
//
//     Audio::of(engine).setVolume(0.5f);  // every source at half its own volume
//
// Without a sound device (a machine with no sound) one line says so and the game runs on in
// silence: sources keep their state and their time, on the engine's real clock.

#include "engine/core/engine_module.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;

namespace audio_detail {
class Voice;
}

class Audio : public EngineModule {
public:
    // The engine's audio on the system's default device, added the first time it is asked for.
    static Audio& of(Engine& engine);

    // Opens the output device of that name, or the system's default when the name is empty.
    explicit Audio(Engine& engine, const std::string& deviceName = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool hasDevice() const { return device_ != nullptr; } // false: everything plays silently

    // ---- the listener ----
    float volume() const { return volume_; } // 0..1, multiplies every source's volume; 1 at first
    void setVolume(float volume);            // a value outside 0..1 is clamped, with a log line
    AudioListener* listener() const;         // the one that hears: the last enabled, or null

    // ---- clips ----
    // The clip at a sound path ("Sounds/SniperShoot" is sounds/SniperShoot.wav, .ogg or .flac in
    // the data folder, then in the generated folder), decoded on first use and kept for the run.
    // Null when the path names no file or the file is no playable sound: logged once per path.
    std::shared_ptr<const AudioClip> clip(std::string_view path);

    void lateFrame() override; // the listener and the positioned sources follow their objects

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Device;

    std::shared_ptr<AudioClip> load(std::string_view path);
    void placeListener(const AudioListener& listener);

    // For the components.
    std::unique_ptr<audio_detail::Voice> newVoice(); // silent when the device has none to give
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);
    void sourceSounding(AudioSource& source); // it holds voices: update it every frame
    void sourceSilent(AudioSource& source);   // it holds none any more

    Engine& engine_;
    std::unique_ptr<Device> device_;
    float volume_ = 1;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_; // null: reported, not there
    std::vector<AudioListener*> listeners_; // enabled ones, in the order they were enabled
    std::vector<AudioSource*> sounding_;
    bool reportedNoVoices_ = false;
};

} // namespace engine
