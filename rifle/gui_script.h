#pragma once
// The referee of a mission scene. Mission scripts, death handlers and the player's health tell
// it that the mission is won (`completed`, then ComlpleteFuction) or lost (`failed`, then
// FailFuction); it pays the mission's cash, records progress, lowers the scope and after short
// delays removes the bullet camera and shows the win panel or the classic fail screen. It also
// carries the buttons of the classic pause, fail and quit screens.
//
// Missions are numbered by build index − 2.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <optional>

namespace engine {
class SceneObject;
}

class GuiScript : public engine::Component {
public:
    static inline GuiScript* Instance = nullptr; // this mission's referee, from its start
    engine::Ref<engine::SceneObject> Pauseui;    // classic pause screen
    engine::Ref<engine::SceneObject> CompleteUI; // classic win screen; not used
    engine::Ref<engine::SceneObject> FailUI;     // classic fail screen
    engine::Ref<engine::SceneObject> QuitUI;     // classic quit confirmation
    engine::Ref<engine::SceneObject> ScopeUI;    // not used
    engine::Ref<engine::SceneObject> TouchSensitivityPanel;
    static inline bool failed = false;              // a loss has been reported and not yet handled
    static inline bool completed = false;           // the win condition holds and has not yet been handled
    int currentlevelno = 0;                         // mission number: build index − 2
    engine::Ref<engine::SceneObject> ActionCameraa; // the bullet camera's object
    engine::Ref<engine::SceneObject> Gunn;          // carries the player's rifle
    engine::Ref<engine::SceneObject> generalScript; // carries the counters
    float delaytimer = 3;                           // fail-screen delay, seconds of reports
    static inline bool nextbool = false;            // the next-mission button was used
    static inline bool mainbool = false;            // declared; not used
    bool levelonce = false;                         // progress keys written in this scene
    int freescore = 0;                              // not used
    engine::Ref<engine::SceneObject> buttonsound;   // carries the button sound's source
    engine::Ref<engine::SceneObject> ZoomRect;      // the zoom slider's area
    bool completeonce = false;                      // ShowAd's delayed pause was scheduled
    bool failonce = false;                          // cleared at start; not otherwise used
    bool cashonce = false;                          // cash paid on the loss path
    bool Win = false;                               // not used

    // Build indices the classic screens load.
    static constexpr int NextSceneIndex = 1;
    static constexpr int MainMenuSceneIndex = 22;

    void ComlpleteFuction();
    void FailFuction();
    // A loss found outside the referee (the player shot dead, a target escaped): raises `failed`
    // and has the referee, if the scene has one, act on it.
    static void reportLoss();
    void Preferences();

    // Called by name after a delay.
    void ActionCameraActive();
    void ZoomDeactive();
    void FailActive();
    void CompleteActive();
    void PauseActive();
    void PauseDeactive();
    void OrielelseAdmobeAd();
    void ShowAd();
    void ShowFailAd() {}
    void scopPanel() {}

    // The classic screens' buttons.
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void NextButton();
    void MainMenuButton();
    void QuitYesButton();
    void QuitNoButton();
    void MoreGames();

    // The score at which a mission's kill raises `completed`; none when kills never do.
    static std::optional<int> scoreToComplete(int mission);

private:
    void onStart() override;
    void onDestroy() override;

    void later(const char* name, float delay, void (GuiScript::*operation)());
    void lowerScope();
    void payCash();
    void playButtonSound();
    void showFailScreen(bool lowerTheScope);
    void holdPause(bool held);

    int cashPaid_ = 0; // of General::cash, paid into "cash" in this scene
};
