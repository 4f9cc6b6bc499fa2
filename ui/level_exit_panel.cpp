/*
 * Takes the player out of a level, either back into the same scene for one brawn or to the main
 * menu for free. Both ways set the clock running and then go through Leave, which shows the load
 * panel, hides this panel and the game panel, and hands over the scene load as a callback.
 * PayBrawn decides whether a restart goes ahead.
 */
#include "ui/level_exit_panel.h"

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "ui/brawn_panel.h"
#include "ui/game_panel.h"
#include "ui/load_error_screen.h"
#include "ui/load_panel.h"
#include "ui/ui_manager.h"

#include <string>

namespace {
// Leaving a level lets its clock run again, a held pause included.
void runTheClock(engine::Time& time) {
    time.setHeld(false);
    time.setScale(1);
}
} // namespace

void LevelExitPanel::Init() {
    OnClickWithSound(restartBtn, [this] { Restart(); });
    OnClickWithSound(homeBtn, [this] { GoHome(); });
}

bool LevelExitPanel::PayBrawn() {
    // Runs before the check, so the clock is released even when the restart is refused for want of
    // brawns.
    runTheClock(engine().time());
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Brawns() <= 0) {
        UIManager::Instance().ShowPanel<BrawnPanel>();
        return false;
    }
    profile.Brawns(profile.Brawns() - 1);
    LoadErrorScreen::Instance().BrawnSpentOnNextLoad();
    return true;
}

void LevelExitPanel::Leave(std::function<void()> load) {
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<LoadPanel>();
    ui.HidePanel(type().name());
    ui.HidePanel<GamePanel>();
    LoadPanel::GoMainOrNow(std::move(load));
}

void LevelExitPanel::Restart() {
    if (!PayBrawn()) return;
    // Captures nothing, because this panel is already hidden when the callback is handed over.
    Leave([] {
        engine::SceneManager& scenes = engine::Engine::current().scenes();
        scenes.load(std::string(scenes.activeName()));
    });
    AdShow::AdInGame();
}

void LevelExitPanel::GoHome() {
    runTheClock(engine().time());
    Leave([] { engine::Engine::current().scenes().load("MainMenu"); });
    AdShow::AdHome();
}

REGISTER_COMPONENT(LevelExitPanel,
                   BASE(BasePanel),
                   FIELD(restartBtn),
                   FIELD(homeBtn));
