/*
 * Drives the music manager in a test engine and judges it by source volumes, the number of objects
 * tagged "TempSounds", the stored preferences and the log. The fixture stores both volumes as 0
 * before the manager wakes, so its tests begin as a player who had switched everything off; the
 * first-run test makes its own engine without those keys. Since destroyed objects are looked for
 * only after frames have run, a test that expects none calls runFrames first.
 */
#include "core/bk_music.h"

#include "core/brawn_manager.h"
#include "engine/audio/audio.h"
#include "engine/platform/pref_store.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::the;

struct BKMusicTest : ::testing::Test {
    // Members are initialised in the order they are declared, and makeManager uses `e`, so the
    // engine must stand before `music`.
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    BKMusic& music = makeManager();

    BKMusic& makeManager() {
        e->prefs().setFloat("GameMusicValue", 0); // switched off in an earlier run
        e->prefs().setFloat("GameSoundValue", 0);
        engine::SceneObject* o = e->createObject("Music");
        auto* bgm = o->addComponent<engine::AudioSource>();
        bgm->playOnWake = false;
        bgm->loop = true;
        // Adding the component wakes it, and waking sets an absent volume to 1, so both keys have
        // to be stored before this line.
        auto* m = o->addComponent<BKMusic>();
        m->bgmSource = bgm;
        return *m;
    }
    // Finds one-shots and voice lines; the music source and the numbered players do not carry the
    // tag.
    std::vector<engine::SceneObject*> temps() { return e->findAllWithTag("TempSounds"); }
};

} // namespace

TEST_F(BKMusicTest, WakingKeepsWhatAnEarlierRunSwitchedOff) {
    EXPECT_EQ(BKMusic::Instance(), &music);
    // The default of -1 would show a missing key, so reading 0 proves that the stored value
    // survived.
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue", -1), 0);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue", -1), 0);
    EXPECT_EQ(engine::Audio::of(*e).volume(), 1);
}

// Does not use the fixture, which would store the two keys and hide the first-run case.
TEST(BKMusicFirstRun, StartsBothVolumesAtFull) {
    auto e = testing_support::makeTestEngine();
    e->createObject("Music")->addComponent<BKMusic>();
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue", -1), 1);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue", -1), 1);
}

TEST_F(BKMusicTest, TheMusicSwitchTurnsOnlyTheMusicAndTheSoundSwitchOnlyTheSounds) {
    music.SwitchMusic(true);
    music.PlayMusic("Sounds/WARDRUMSSOUNDEFFE");
    EXPECT_FLOAT_EQ(music.bgmSource->volume, 1);
    music.SwitchSound(true);
    music.PlaySound("Sounds/Win");

    music.SwitchMusic(false);
    EXPECT_FLOAT_EQ(music.bgmSource->volume, 0); // the music playing falls silent at once
    EXPECT_TRUE(music.bgmSource->isPlaying());
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue", -1), 0);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue", -1), 1);
    EXPECT_EQ(temps().size(), 1u); // the sound goes on
    EXPECT_EQ(engine::Audio::of(*e).volume(), 1);

    music.SwitchMusic(true);
    music.SwitchSound(false);
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(temps().empty());
    EXPECT_FLOAT_EQ(music.bgmSource->volume, 1);
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue", -1), 1);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue", -1), 0);
    // Switching off removes only the sounds already there. A new one still gets its object, but
    // takes the stored volume of 0.
    music.PlaySound("Sounds/Button");
    EXPECT_FLOAT_EQ(the(the(temps().front()).getComponent<engine::AudioSource>()).volume, 0);
}

TEST_F(BKMusicTest, OneShotsTakeTheVolumeOfTheirStartAndAreCutAfterASecond) {
    BrawnManager::Instance().SoundValue(0.4f);
    music.PlaySound("Sounds/Win"); // a clip longer than a second
    ASSERT_EQ(temps().size(), 1u);
    engine::SceneObject* temp = temps()[0];
    EXPECT_EQ(temp->name(), "SoundTempObj");
    auto* source = temp->getComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_TRUE(source->isPlaying());
    // The source copied 0.4 when it started, so a later change of the profile must not reach it.
    BrawnManager::Instance().SoundValue(0.9f);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);

    testing_support::runFrames(*e, 55); // 0.92 s
    EXPECT_EQ(temps().size(), 1u);
    // 61 frames in all, about 1.02 s, just past the one-second life of a one-shot.
    testing_support::runFrames(*e, 6);
    EXPECT_TRUE(temps().empty());

    music.PlaySound("Sounds/Button", 3);
    // Two seconds: a default one-shot would be gone by now, but this one was given three.
    testing_support::runFrames(*e, 120);
    EXPECT_EQ(temps().size(), 1u);
    music.PlaySound("Sounds/NoSuchSound"); // plays nothing, still comes and goes
    EXPECT_EQ(temps().size(), 2u);
}

TEST_F(BKMusicTest, SwitchingSoundOffSilencesEverythingAtOnceAndOnRestoresIt) {
    music.PlayMusic("Sounds/WARDRUMSSOUNDEFFE");
    EXPECT_TRUE(music.bgmSource->isPlaying());
    EXPECT_TRUE(e->log().contains("播放音乐Sounds/WARDRUMSSOUNDEFFE"));
    music.PlaySound("Sounds/Win");
    music.StopSounds();
    EXPECT_EQ(engine::Audio::of(*e).volume(), 0); // the music already playing is silenced too
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue", -1), 0);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue", -1), 0);
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(temps().empty());
    music.OpenSounds();
    EXPECT_EQ(engine::Audio::of(*e).volume(), 1);
    EXPECT_EQ(e->prefs().getFloat("GameMusicValue"), 1);
    EXPECT_EQ(e->prefs().getFloat("GameSoundValue"), 1);
}

TEST_F(BKMusicTest, VoiceLinesFollowEachOtherUntilCleared) {
    // Five names, though PlayVoice() draws from the first four only, so "Button" is never picked
    // here.
    music.talkVoiceRes = {"Win", "Lost", "Win", "Lost", "Button"};
    music.PlayVoice();
    EXPECT_EQ(temps().size(), 1u);
    testing_support::runFrames(*e, 60 * 3); // past the longest of the four drawn from
    // One or two objects: the line now playing, and perhaps the one before it, which is kept for a
    // second after its successor starts.
    EXPECT_GE(temps().size(), 1u);
    EXPECT_LE(temps().size(), 2u);
    music.ClaerVoice();
    // Time enough for a surviving routine to wake and start another line, so finding nothing shows
    // that the chain itself has ended, not just its objects.
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(temps().empty());

    music.isStopVoice = true;
    // With the flag set, even the first line's object is destroyed within the call.
    music.PlayVoice({"Win"});
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(temps().empty());
}

TEST_F(BKMusicTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
    // Neither 0 nor 1, so a second manager that stored a volume of its own on waking would be
    // noticed.
    BrawnManager::Instance().SoundValue(0.3f);
    engine::SceneObject* again = e->createObject("Music");
    again->addComponent<BKMusic>();
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(BKMusic::Instance(), &music);
    EXPECT_FLOAT_EQ(e->prefs().getFloat("GameSoundValue"), 0.3f);
    EXPECT_EQ(e->findComponents<BKMusic>().size(), 1u);
}

TEST_F(BKMusicTest, NumberedPlayersRestartWithoutLooping) {
    auto* player = e->createObject("Btn")->addComponent<engine::AudioSource>();
    player->playOnWake = false;
    // Looping is turned on so that the check below can see PlaySound turn it off.
    player->loop = true;
    player->clip = {"Sounds/Button"};
    music.BtnSources = {player};
    BrawnManager::Instance().SoundValue(0.5f);
    music.PlaySound(0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->loop);
    EXPECT_FLOAT_EQ(player->volume, 0.5f);
    // There is only one player, number 0, so 3 takes the path that logs and plays nothing.
    music.PlaySound(3);
    EXPECT_TRUE(e->log().contains("没有第3个音效播放器"));
}
