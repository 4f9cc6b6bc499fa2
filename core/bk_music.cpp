/*
 * Plays sound by three routes: music on `bgmSource`, numbered players in `BtnSources`, and tagged
 * temporary objects for one-shots and voice lines. Each takes its volume from BrawnManager as it
 * starts, and the switches write the volumes back there. Voice lines form a chain: PlayVoice
 * starts a clip and a routine that waits out its length and calls PlayVoice again, until
 * `isStopVoice` is set or ClaerVoice stops the routines.
 */
#include "core/bk_music.h"

#include "core/brawn_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"

engine::Ref<BKMusic> BKMusic::instance;

namespace {
constexpr const char* TempSoundsTag = "TempSounds";
constexpr float OneShotLife = 1; // seconds a one-shot sound object lives
} // namespace

void BKMusic::onWake() {
    // The first scene may be loaded again; the manager that came with it first keeps the music.
    if (instance && instance.get() != this) {
        // The whole object goes, not just this component, and returning here leaves `instance` and
        // the stored volumes untouched.
        engine().destroy(object());
        return;
    }
    instance = this;
    // Full volume until the player switches something off; what they switched off stays off.
    BrawnManager& profile = BrawnManager::Instance();
    // Asks whether the key exists, not what it holds: an absent volume reads as 0, the same as one
    // switched off.
    if (!engine().prefs().has(profile.SoundPPName)) profile.SoundValue(1);
    if (!engine().prefs().has(profile.MusicPPName)) profile.MusicValue(1);
    engine().keepAcrossLoads(object());
}

void BKMusic::PlayMusic(const std::string& res) {
    engine::AudioSource* source = bgmSource.get();
    if (!source) return;
    source->pause();
    source->rewind();
    // Switched-off music still plays, at volume 0, so SwitchMusic(true) can make it heard without
    // starting it again.
    source->volume = BrawnManager::Instance().MusicValue();
    source->mute = false;
    source->clip = {res};
    source->play();
    engine().log().info("播放音乐{}", res);
}

engine::AudioSource* BKMusic::soundObject(const std::string& res) {
    engine::SceneObject* object = engine().createObject("SoundTempObj");
    // The tag is how ClaerVoice finds these objects. Starting the sound and arranging its end are
    // left to the caller.
    object->setTag(TempSoundsTag);
    auto* source = object->addComponent<engine::AudioSource>();
    source->playOnWake = false;
    source->clip = {res};
    source->volume = BrawnManager::Instance().SoundValue();
    return source;
}

void BKMusic::PlaySound(const std::string& res) {
    PlaySound(res, OneShotLife);
}

void BKMusic::PlaySound(const std::string& res, float desTime) {
    engine::AudioSource* source = soundObject(res);
    source->play();
    engine().destroy(source->object(), desTime);
}

void BKMusic::PlaySound(int num) {
    // An unset entry is treated like a number out of range: with two players, 2 and -1 are logged
    // and play nothing.
    if (num < 0 || static_cast<std::size_t>(num) >= BtnSources.size() || !BtnSources[num]) {
        engine().log().fail("没有第{}个音效播放器", num);
        return;
    }
    engine::AudioSource& source = *BtnSources[num];
    source.pause();
    source.rewind();
    source.volume = BrawnManager::Instance().SoundValue();
    source.mute = false;
    source.loop = false;
    source.play();
}

void BKMusic::PlayVoice() {
    if (talkVoiceRes.empty()) return;
    // Four voice lines are drawn from, as the voice set was made.
    std::vector<std::string> firstFour(talkVoiceRes.begin(),
                                       talkVoiceRes.begin() + std::min<std::size_t>(4, talkVoiceRes.size()));
    // The chain carries this copy along, so a later change to `talkVoiceRes` does not reach a
    // chain already running.
    PlayVoice(firstFour);
}

void BKMusic::PlayVoice(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    const std::string& name = clips[engine().random().range(0, static_cast<int>(clips.size()))];
    engine::AudioSource* source = soundObject("Sounds/" + name);
    source->play();
    // Read each time a line is due: when set, the new object goes at once and no routine follows,
    // which ends the chain.
    if (isStopVoice) {
        engine().destroy(source->object());
        return;
    }
    startRoutine(voiceAfter(&source->object(), source->clipLength(), clips));
}

// `previous` and `clips` are taken by value because the routine outlives the call that started it;
// PlayVoice's local `firstFour` is gone by the time the wait ends.
engine::Routine BKMusic::voiceAfter(engine::Ref<engine::SceneObject> previous, float wait,
                                    std::vector<std::string> clips) {
    co_await engine::waitSeconds(wait);
    PlayVoice(clips);
    // The finished line's object lingers for a second beside its successor. It may also have been
    // destroyed during the wait, hence the test.
    if (previous) engine().destroy(*previous, OneShotLife);
}

void BKMusic::ClaerVoice() {
    // Routines stop first, so none is left to start another line after the objects are gone. The
    // tag also covers one-shots from PlaySound, which are cut too.
    stopAllRoutines();
    for (engine::SceneObject* temp : engine().findAllWithTag(TempSoundsTag))
        engine().destroy(*temp);
}

void BKMusic::SwitchMusic(bool on) {
    const float volume = on ? 1.0f : 0.0f;
    BrawnManager::Instance().MusicValue(volume);
    // The music goes on under the silence, so switching it back on picks it up where it is.
    if (engine::AudioSource* source = bgmSource.get()) source->volume = volume;
}

void BKMusic::SwitchSound(bool on) {
    BrawnManager::Instance().SoundValue(on ? 1.0f : 0.0f);
    if (!on) ClaerVoice();
}

void BKMusic::StopSounds() {
    // The listener's volume also covers sources the switches leave alone, such as a numbered
    // player in mid-sound.
    engine::Audio::of(engine()).setVolume(0);
    SwitchMusic(false);
    SwitchSound(false);
}

void BKMusic::OpenSounds() {
    engine::Audio::of(engine()).setVolume(1);
    SwitchMusic(true);
    SwitchSound(true);
}

REGISTER_COMPONENT(BKMusic,
                   FIELD(bgmSource),
                   FIELD(BtnSources),
                   FIELD(talkVoiceRes),
                   FIELD(isStopVoice));
