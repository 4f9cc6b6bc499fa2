/*
 * Each component reacts to its scene starting by asking UIManager for panels, and some also set
 * the clock, music or publisher signals. Four of the scripts here belong to the menu flow proper:
 * start, menu, mission and the loading step back to the menu. Start, menu and loading set the time
 * scale to 1 themselves, because a pause or settings panel may have left it at 0; the mission
 * script leaves the scale alone.
 */
#include "ui/scene_entry.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/bk_music.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "ui/level_panel.h"
#include "ui/load_error_screen.h"
#include "ui/load_panel.h"
#include "ui/main_panel.h"
#include "ui/start_panel.h"
#include "ui/ui_manager.h"

namespace {
constexpr const char* StartMusic = "Sounds/WARDRUMSSOUNDEFFE";
constexpr float MissionCueDelay = 1; // seconds after a mission scene starts
} // namespace

void StartScene::onStart() {
    engine().time().setScale(1);
    // Without its first panel the scene would stay empty, so the failure is put on the error
    // screen with the manager's reason.
    if (!UIManager::Instance().ShowPanel<StartPanel>())
        LoadErrorScreen::Instance().Failed(LoadErrorScreen::What::StartScreen,
                                           UIManager::Instance().LastFailure());
    if (BKMusic* music = BKMusic::Instance()) music->PlayMusic(StartMusic);
}

void MenuScene::onStart() {
    engine().time().setScale(1);
    if (!UIManager::Instance().ShowPanel<MainPanel>())
        LoadErrorScreen::Instance().Failed(LoadErrorScreen::What::MainMenu,
                                           UIManager::Instance().LastFailure());
    ClientIdeSystem::Control(ClientIde::ReqOperate, 1);
}

// Done on wake rather than on start, so the mission panel is asked for before the delayed cue is
// scheduled.
void GameScene::onWake() {
    UIManager::Instance().ShowPanel("GamePanel");
}

void GameScene::onStart() {
    schedule("ShowAd", MissionCueDelay, [this] { ShowAd(); });
}

void GameScene::ShowAd() {
    ClientIdeSystem::Control(ClientIde::ReqOperate, 2);
}

void LoadScene::onStart() {
    engine().time().setScale(1);
    UIManager& ui = UIManager::Instance();
    // The loading screen goes up first, so that what is hidden fades out beneath it.
    ui.ShowPanel<LoadPanel>();
    ui.HidePanel<MainPanel>();
    ui.HidePanel<LevelPanel>();
    ui.HidePanel("GamePanel");
    // The action captures nothing and fetches the current engine when it runs, so it does not
    // depend on this component still existing.
    LoadPanel::GoMainOrNow([] { engine::Engine::current().scenes().load("MainMenu_2"); });
}

void FDScene::onStart() {
    UIManager::Instance().ShowPanel("FDPanel");
}

void FDYScene::onStart() {
    UIManager::Instance().ShowPanel("FDYPanel");
}

void PanelScene::onStart() {
    for (const std::string& panel : panels)
        UIManager::Instance().ShowPanel(panel);
}
REGISTER_COMPONENT(StartScene);
REGISTER_COMPONENT(MenuScene);
REGISTER_COMPONENT(GameScene,
                   MESSAGE(ShowAd));
REGISTER_COMPONENT(LoadScene);
REGISTER_COMPONENT(FDScene);
REGISTER_COMPONENT(FDYScene);
REGISTER_COMPONENT(PanelScene,
                   FIELD(panels));
