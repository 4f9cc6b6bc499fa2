/*
 * Reports a win, a loss or a pause when its object is enabled, choosing the requests by the
 * object's exact name; other names send nothing.
 */
#include "bridge/ad_show_on_e.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

namespace {
constexpr int WinOperate = 3;  // "onReqOperate": a win
constexpr int LostOperate = 4; // a loss
} // namespace

void AdShowOnE::onEnable() {
    const std::string& name = object().name();
    if (name == "YouWin") {
        ClientIdeSystem::Control(ClientIde::ReqOperate, WinOperate);
        AdShow::AdWin();
    } else if (name == "YouLose") {
        ClientIdeSystem::Control(ClientIde::ReqOperate, LostOperate);
        AdShow::AdLost();
    } else if (name == "Pause") {
        AdShow::AdPause();
    }
}

void AdShowOnE::onDisable() {
    // Disabling this one object marks the end of loading, so AdLoadEnd goes out here rather than
    // on enable.
    if (object().name() == "Canvas1111") AdShow::AdLoadEnd();
}

REGISTER_COMPONENT(AdShowOnE);
