/*
 * Stops the game clock while the panel is up and restarts it when the panel goes, switching the ad
 * placement each way. Resume leaves the clock alone and asks the manager to hide the panel,
 * because the release sits in HidePanel.
 */
#include "ui/pause_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "ui/ui_manager.h"

void PausePanel::Init() {
    LevelExitPanel::Init();
    OnClickWithSound(resumeBtn, [this] { Resume(); });
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Held, not only scaled: the bullet camera eases the scale back while a shot plays.
    engine().time().setScale(0);
    engine().time().setHeld(true);
    AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    engine().time().setHeld(false);
    // Time comes back at full speed, whatever the scale was before the pause.
    engine().time().setScale(1);
    AdShow::AdInGame();
}

void PausePanel::Resume() {
    AdShow::AdInGame();
    UIManager::Instance().HidePanel<PausePanel>();
}

REGISTER_COMPONENT(PausePanel,
                   BASE(LevelExitPanel),
                   FIELD(resumeBtn));
