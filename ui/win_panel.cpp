/*
 * Handles a won mission: Init advances the profile, ShowPanel plays the sound and reports the win,
 * and Next pays and moves on. The level to load is handed over in the profile's tempLevelId.
 */
#include "ui/win_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"

#include <string>

namespace {
constexpr int WrapUnlocked = 13; // with this many levels open, the last level leads to the first
constexpr int LastLevel = 12;
constexpr int WinOperate = 3;
} // namespace

void WinPanel::Init() {
    BrawnManager::Instance().NextLevel();
    LevelExitPanel::Init();
    OnClickWithSound(nextBtn, [this] { Next(); });
}

void WinPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Win");
    ClientIdeSystem::Control(ClientIde::ReqOperate, WinOperate);
    AdShow::AdWin();
}

void WinPanel::Next() {
    // An unpaid brawn stops here, before the level number has changed.
    if (!PayBrawn()) return;
    BrawnManager& profile = BrawnManager::Instance();
    // With 13 levels open, level 12 leads to 1, while level 5 leads to 6 however many are open.
    if (profile.Levels() >= WrapUnlocked && profile.tempLevelId >= LastLevel)
        profile.tempLevelId = 1;
    else
        ++profile.tempLevelId;
    // The callback captures nothing of the panel and reads tempLevelId when it runs, so the number
    // has to be set before this call.
    Leave([] {
        engine::Engine::current().scenes().load("Level" +
                                                std::to_string(BrawnManager::Instance().tempLevelId));
    });
    AdShow::AdInGame();
}

REGISTER_COMPONENT(WinPanel,
                   BASE(LevelExitPanel),
                   FIELD(nextBtn));
