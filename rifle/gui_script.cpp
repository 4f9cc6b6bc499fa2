/*
 * Decides when a mission is won or lost, pays its cash and runs the pause, restart and menu
 * buttons. A win report goes to ComlpleteFuction, which holds General's score against a table; a
 * loss goes through reportLoss to FailFuction, which looks up an escape flag or the player's
 * health. Both lower the scope and schedule the closing steps through later(). Earned cash reaches
 * the stored preferences through payCash alone, which remembers what it has already paid. onStart
 * has to run before the first report, since it sets Instance and the mission number and clears the
 * flags.
 */
#include "rifle/gui_script.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/main_menu_statics.h"
#include "core/pref_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "rifle/general.h"
#include "rifle/gun.h"
#include "rifle/mission_escapes.h"
#include "rifle/player_health_statics.h"
#include "rifle/rifle_on.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <algorithm>
#include <array>

REGISTER_COMPONENT(GuiScript,
                   FIELD(Pauseui),
                   FIELD(CompleteUI),
                   FIELD(FailUI),
                   FIELD(QuitUI),
                   FIELD(ScopeUI),
                   FIELD(TouchSensitivityPanel),
                   FIELD(currentlevelno),
                   FIELD(ActionCameraa),
                   FIELD(Gunn),
                   FIELD(generalScript),
                   FIELD(delaytimer),
                   FIELD(levelonce),
                   FIELD(freescore),
                   FIELD(buttonsound),
                   FIELD(ZoomRect),
                   FIELD(completeonce),
                   FIELD(failonce),
                   FIELD(cashonce),
                   FIELD(Win),
                   MESSAGE(ComlpleteFuction),
                   MESSAGE(FailFuction),
                   MESSAGE(Preferences),
                   MESSAGE(ActionCameraActive),
                   MESSAGE(ZoomDeactive),
                   MESSAGE(FailActive),
                   MESSAGE(CompleteActive),
                   MESSAGE(PauseActive),
                   MESSAGE(PauseDeactive),
                   MESSAGE(OrielelseAdmobeAd),
                   MESSAGE(ShowAd),
                   MESSAGE(ShowFailAd),
                   MESSAGE(scopPanel),
                   MESSAGE(PauseButton),
                   MESSAGE(ResumeButton),
                   MESSAGE(RestartButton),
                   MESSAGE(NextButton),
                   MESSAGE(MainMenuButton),
                   MESSAGE(QuitYesButton),
                   MESSAGE(QuitNoButton),
                   MESSAGE(MoreGames));

namespace {
constexpr int MissionOffset = 2; // mission number = build index − 2
constexpr int FreeScoreScene = 3;
constexpr int TimerScene = 2;
constexpr float FailDelay = 3;
constexpr float CameraOffDelay = 2;
constexpr float ZoomOffDelay = 0.1f;
constexpr float FailScreenDelay = 0.2f;
constexpr float WinPanelDelay = 2.5f;
constexpr float AdPauseDelay = 2.5f;
constexpr const char* PauseAd = "101";
constexpr const char* InGameAd = "108";

// Score a kill must have brought the mission to for the referee to call it won.
struct ScoreThreshold {
    // Both ends belong to the range.
    int first, last; // missions
    int score;
};
// The ranges do not overlap, so the order of the rows does not matter. Missions without a row,
// such as 1 and 24 to 29, cannot be won by score.
constexpr std::array<ScoreThreshold, 11> ScoreThresholds{{
    {2, 7, 10},
    {8, 8, 20},
    {9, 9, 10},
    {10, 12, 30},
    {13, 13, 20},
    {14, 14, 100},
    {15, 16, 60},
    {17, 17, 10},
    {18, 18, 100},
    {19, 23, 10},
    {30, 30, 30},
}};

// What a reported loss looks at, by mission: an escape flag (re-raising the loss while it is
// up, so every report reaches the delay), or the player's health run out.
struct LossCheck {
    int mission;
    // Holds the flag's address, so a check reads the flag as it stands when the loss is reported,
    // not as it was when the table was built.
    bool* escape;     // null: the player's health
    bool lowersScope; // the escape checks of missions 19, 20 and 22 leave the scope up
};
// Each mission has at most one row, while one flag may serve two missions, as Level7 does for 12
// and 15. Missions without a row, such as 2 and 7, show the fail screen only once the delay in
// FailFuction has run out.
const std::array<LossCheck, 18> LossChecks{{
    {3, &MissionEscapes::Level1, true},
    {4, &MissionEscapes::AttackersSniper, true},
    {5, &MissionEscapes::Level02Walk, true},
    {6, &MissionEscapes::Level3, true},
    {8, &MissionEscapes::Level9a, true},
    {10, &MissionEscapes::Level6, true},
    {12, &MissionEscapes::Level7, true},
    {13, &MissionEscapes::Level8, true},
    {15, &MissionEscapes::Level7, true},
    {17, &MissionEscapes::Level12, true},
    {19, &MissionEscapes::Level14First, false},
    {20, &MissionEscapes::Level15, false},
    {22, &MissionEscapes::Level9a, false},
    {1, nullptr, true},
    {9, nullptr, true},
    {14, nullptr, true},
    {16, nullptr, true},
    {18, nullptr, true},
}};

// Progress keys: the scenes "Level2" to "Level13" by name, build indices 14 to 20 by index.
constexpr int FirstNamedLevel = 2, LastNamedLevel = 13;
constexpr int FirstIndexedLevel = 14, LastIndexedLevel = 20;

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

General* countersOn(engine::SceneObject* carrier) {
    return carrier ? carrier->getComponent<General>() : nullptr;
}
} // namespace

// Mission 11 falls in the row from 10 to 12 and needs 30. Mission 24 matches no row and gives
// none, which the caller must tell apart from a score of 0.
std::optional<int> GuiScript::scoreToComplete(int mission) {
    for (const ScoreThreshold& t : ScoreThresholds)
        if (mission >= t.first && mission <= t.last) return t.score;
    return std::nullopt;
}

void GuiScript::onStart() {
    engine().time().setScale(1);
    Instance = this;
    General::cash = 0;
    // Goes back to 0 together with General::cash. payCash works on their difference, so resetting
    // only one of them would hold back or repeat a payment.
    cashPaid_ = 0;
    cashonce = false;
    MissionEscapes::Level02Walk = false;
    levelonce = false;
    nextbool = false;
    failed = false;
    completed = false;
    delaytimer = FailDelay;
    Gun::shot = false;
    completeonce = false;
    failonce = false;
    // Build index 5 is mission 3. The tables above use mission numbers, whereas the scene
    // constants are compared with build indices.
    currentlevelno = engine().scenes().activeBuildIndex() - MissionOffset;
}

void GuiScript::onDestroy() {
    // Another GuiScript may have taken over Instance in its own onStart before this one is
    // destroyed; the test keeps that registration intact.
    if (Instance == this) Instance = nullptr;
}

void GuiScript::later(const char* name, float delay, void (GuiScript::*operation)()) {
    schedule(name, delay, [this, operation] { (this->*operation)(); });
}

void GuiScript::lowerScope() {
    if (Gun* gun = rifleOn(Gunn.get())) gun->Zooming = false;
}

// Pays what the mission earned and is not yet paid: a second win, a restart after a loss or a
// win, pays only what came in since.
void GuiScript::payCash() {
    // If a win paid at 200 cash is followed by a restart at 300, only 100 is owed. With nothing
    // new the function returns before it touches the preferences.
    const int owed = General::cash - cashPaid_;
    if (owed <= 0) return;
    engine::PrefStore& prefs = engine().prefs();
    prefs.setInt(PrefKeys::cash.name, prefs.getInt(PrefKeys::cash.name, 0) + owed);
    prefs.save();
    // Records the whole total, not the amount just paid, because the next call subtracts it from
    // the running total.
    cashPaid_ = General::cash;
}

void GuiScript::playButtonSound() {
    if (!buttonsound) return;
    if (auto* source = buttonsound->getComponent<engine::AudioSource>()) source->play();
}

// Releasing sets the scale to 1, not to whatever it was before the pause.
void GuiScript::holdPause(bool held) {
    engine::Time& time = engine().time();
    time.setHeld(held);
    time.setScale(held ? 0 : 1);
}

void GuiScript::ComlpleteFuction() {
    engine().log().info("currentlevelno {} score {}", currentlevelno, General::score);
    // The threshold can only raise completed, not lower it. If the flag is already up, the win
    // goes ahead even for a mission that has no threshold.
    if (std::optional<int> needed = scoreToComplete(currentlevelno); needed && General::score >= *needed) {
        completed = true;
        if (*needed == 10) engine().log().info("Completed");
    }
    if (!completed) return;
    // Lowered so that a later report has to qualify again. A repeated win is harmless to the
    // stored data: Preferences stops at levelonce and payCash finds only new cash to pay.
    completed = false;
    Preferences();
    payCash();
    lowerScope();
    // The delays set the order, not the lines: the zoom area goes after 0.1 seconds, the camera
    // after 2 and the win panel appears at 2.5.
    later("ActionCameraActive", CameraOffDelay, &GuiScript::ActionCameraActive);
    later("ZoomDeactive", ZoomOffDelay, &GuiScript::ZoomDeactive);
    later("CompleteActive", WinPanelDelay, &GuiScript::CompleteActive);
}

void GuiScript::showFailScreen(bool lowerTheScope) {
    if (lowerTheScope) lowerScope();
    later("FailActive", FailScreenDelay, &GuiScript::FailActive);
    later("ZoomDeactive", ZoomOffDelay, &GuiScript::ZoomDeactive);
}

// The flag must go up before the call, because FailFuction returns at once without it. With no
// Instance the flag simply stays up until onStart clears it.
void GuiScript::reportLoss() {
    failed = true;
    if (Instance) Instance->FailFuction();
}

void GuiScript::FailFuction() {
    if (!failed) return;
    failed = false;
    if (currentlevelno == 2) {
        General* counters = countersOn(generalScript.get());
        if (counters && counters->timer <= 0) {
            engine::PrefStore& prefs = engine().prefs();
            // Only a higher score replaces the stored one; an equal score leaves it alone.
            if (General::score > prefs.getInt(PrefKeys::FreeScore.name, 0))
                prefs.setInt(PrefKeys::FreeScore.name, General::score);
        }
    }
    // This pass can bring up the fail screen at once, ahead of the delay below. An escape also
    // puts failed back up, so the next call of FailFuction passes its first test even without a
    // new reportLoss; a loss by health does not do this.
    for (const LossCheck& check : LossChecks) {
        if (check.mission != currentlevelno) continue;
        if (check.escape) {
            if (!*check.escape) continue;
            failed = true;
            showFailScreen(check.lowersScope);
        } else if (PlayerHealthStatics::health <= 0) {
            // The health itself, not the bar: the bar is filled once a frame, so on the report of
            // the killing bullet it still shows the health before it.
            showFailScreen(true);
        }
    }
    // The delay shrinks by one frame's time for each report that gets here, not by itself. With
    // frames of 0.02 seconds it takes about 150 reports to use up the 3 seconds, and a single
    // report never reaches the code below.
    if (delaytimer > 0) delaytimer -= engine().time().delta();
    if (delaytimer > 0) return;
    // Once the delay is used up it is not refilled, so further reports come through here too. The
    // flag limits this path to one payment; cash earned later is paid by the restart or menu
    // button.
    if (!cashonce) {
        payCash();
        cashonce = true;
    }
    lowerScope();
    later("ActionCameraActive", CameraOffDelay, &GuiScript::ActionCameraActive);
    later("FailActive", FailScreenDelay, &GuiScript::FailActive);
    later("ZoomDeactive", ZoomOffDelay, &GuiScript::ZoomDeactive);
}

// Marks the level as done, once per scene. levelonce goes up only when a key has been written, so
// a scene that fits neither the names nor the indices stores nothing and is tested again on the
// next call.
void GuiScript::Preferences() {
    if (levelonce) return;
    const std::string& name = engine().scenes().activeName();
    const int index = engine().scenes().activeBuildIndex();
    for (int n = FirstNamedLevel; n <= LastNamedLevel; ++n) {
        const std::string key = PrefKeys::numbered(PrefKeys::Level, n);
        if (name != key) continue;
        engine().prefs().setInt(key, 1);
        levelonce = true;
    }
    if (index >= FirstIndexedLevel && index <= LastIndexedLevel) {
        engine().prefs().setInt(PrefKeys::numbered(PrefKeys::Level, index), 1);
        levelonce = true;
    }
    // One save covers whichever keys were set above.
    if (levelonce) engine().prefs().save();
}

// Switches the camera object off, despite the name. PauseButton does the same directly, and
// ResumeButton and QuitNoButton switch it on again.
void GuiScript::ActionCameraActive() {
    show(ActionCameraa.get(), false);
}

void GuiScript::ZoomDeactive() {
    show(ZoomRect.get(), false);
}

void GuiScript::FailActive() {
    show(FailUI.get(), true);
}

// The win screen comes from the UI manager, while the fail and pause screens are scene objects
// held by this component.
void GuiScript::CompleteActive() {
    UIManager::Instance().ShowPanel<WinPanel>();
}

void GuiScript::PauseActive() {
    show(Pauseui.get(), true);
}

void GuiScript::PauseDeactive() {
    show(Pauseui.get(), false);
}

// Stops time by its scale alone, without the hold that holdPause also sets.
void GuiScript::OrielelseAdmobeAd() {
    engine().time().setScale(0);
}

// Takes effect once per scene, as completeonce is cleared only in onStart. Its whole effect is to
// stop time 2.5 seconds later.
void GuiScript::ShowAd() {
    if (completeonce) return;
    completeonce = true;
    later("OrielelseAdmobeAd", AdPauseDelay, &GuiScript::OrielelseAdmobeAd);
}

// The scope and the sensitivity panel are put away for good: ResumeButton brings back the camera
// but neither of these.
void GuiScript::PauseButton() {
    lowerScope();
    show(ActionCameraa.get(), false);
    show(TouchSensitivityPanel.get(), false);
    later("PauseActive", 0, &GuiScript::PauseActive);
    holdPause(true);
    ClientIdeSystem::Control(ClientIde::Native, PauseAd);
}

void GuiScript::ResumeButton() {
    playButtonSound();
    later("PauseDeactive", 0, &GuiScript::PauseDeactive);
    show(ActionCameraa.get(), true);
    holdPause(false);
    ClientIdeSystem::Control(ClientIde::Native, InGameAd);
}

void GuiScript::RestartButton() {
    // Must come before the load: onStart of the reloaded scene sets General::cash to 0, and
    // anything still unpaid would be lost.
    payCash();
    lowerScope();
    playButtonSound();
    engine().scenes().load(engine().scenes().activeBuildIndex());
    ClientIdeSystem::Control(ClientIde::Native, InGameAd);
}

void GuiScript::NextButton() {
    // The menu flags are set ahead of the load so that they are in place when the next scene
    // starts.
    MainMenuStatics::levelsMenu = true;
    MainMenuStatics::splashcheck = false;
    nextbool = true;
    engine().scenes().load(NextSceneIndex);
    ClientIdeSystem::Control(ClientIde::Native, InGameAd);
}

void GuiScript::MainMenuButton() {
    MainMenuStatics::splashcheck = false;
    payCash();
    engine::PrefStore& prefs = engine().prefs();
    const int index = engine().scenes().activeBuildIndex();
    // Here the test is on the build index, so 3 means mission 1. The score is kept only when it
    // beats the stored one: with 40 stored, 40 changes nothing and 41 is written.
    if (index == FreeScoreScene && General::score > prefs.getInt(PrefKeys::FreeScore.name, 0))
        prefs.setInt(PrefKeys::FreeScore.name, General::score);
    // The longest time is the record here, so the timer is stored when it is above the saved
    // value. Without a General on the carrier the record stays as it was.
    if (index == TimerScene)
        if (General* counters = countersOn(generalScript.get());
            counters && counters->timer > prefs.getFloat(PrefKeys::Timer.name, 0))
            prefs.setFloat(PrefKeys::Timer.name, counters->timer);
    // Needed for the two records above, because payCash saves only when it has cash to pay and
    // does so before they are set.
    prefs.save();
    MainMenuStatics::leveltoload = 0;
    engine().scenes().load(MainMenuSceneIndex);
    ClientIdeSystem::Control(ClientIde::Interstitial);
}

void GuiScript::QuitYesButton() {
    playButtonSound();
    ClientIdeSystem::Control(ClientIde::Quit);
}

// Undoes a pause the way ResumeButton does, but closes the quit screen instead of the pause screen
// and plays no sound.
void GuiScript::QuitNoButton() {
    show(ActionCameraa.get(), true);
    show(QuitUI.get(), false);
    holdPause(false);
    ClientIdeSystem::Control(ClientIde::Native, InGameAd);
}

void GuiScript::MoreGames() {
    ClientIdeSystem::Control(ClientIde::MoreExciting);
}
