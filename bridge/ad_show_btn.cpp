/*
 * Lets buttons trigger AdShow placements, and reports a win when the component is enabled on the
 * unlocked-level panel.
 */
#include "bridge/ad_show_btn.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

namespace {
constexpr int WinOperate = 3; // "onReqOperate": a win
}

void AdShowBtn::show_01() {
    AdShow::AdCom();
}
void AdShowBtn::show_05() {
    AdShow::AdLevelChoose();
}
void AdShowBtn::show_06() {
    AdShow::AdHome();
}
void AdShowBtn::show_08() {
    AdShow::AdInGame();
}
void AdShowBtn::show_09() {
    AdShow::AdInGamePause();
}
void AdShowBtn::showPause() {
    AdShow::AdPause();
}

void AdShowBtn::onEnable() {
    // The same component can sit on ordinary buttons, so the exact object name decides; elsewhere
    // enabling sends nothing.
    if (object().name() != "LevelUnlockedPanel") return;
    ClientIdeSystem::Control(ClientIde::ReqOperate, WinOperate);
    AdShow::AdWin();
}

REGISTER_COMPONENT(AdShowBtn);
