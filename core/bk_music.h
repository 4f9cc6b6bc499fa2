#pragma once
// The one way the game plays music and sounds. Music plays on one long-lived source; every
// one-shot sound gets a short-lived object of its own, cut after a second (or a given time).
// Volumes are the profile's at the moment a sound starts; a first run starts them at full, later
// runs keep what the player chose. Lives from the first scene on; a manager that comes with a
// later load of that scene removes itself.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

class BKMusic : public engine::Component {
public:
    static BKMusic* Instance() { return instance.get(); }

    engine::Ref<engine::AudioSource> bgmSource;               // the music player
    std::vector<engine::Ref<engine::AudioSource>> BtnSources; // numbered sound players
    std::vector<std::string> talkVoiceRes;                    // voice clip names under "Sounds/"
    bool isStopVoice = false;                                 // voice playback ends after the current clip

    void PlayMusic(const std::string& res);
    void PlaySound(const std::string& res);
    void PlaySound(const std::string& res, float desTime);
    void PlaySound(int num);
    void PlayVoice();
    void PlayVoice(const std::vector<std::string>& clips);
    void ClaerVoice();
    // The settings' two switches, each kept for later runs: the music's volume (the music
    // playing follows at once), and the sound effects' volume (those playing are cut when off).
    void SwitchMusic(bool on);
    void SwitchSound(bool on);
    // All audio at once: the listener's volume, and both switches.
    void StopSounds();
    void OpenSounds();

protected:
    void onWake() override;

private:
    static engine::Ref<BKMusic> instance;

    engine::AudioSource* soundObject(const std::string& res); // a new "SoundTempObj" with its clip
    engine::Routine voiceAfter(engine::Ref<engine::SceneObject> previous, float wait,
                               std::vector<std::string> clips);
};
