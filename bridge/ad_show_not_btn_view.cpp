/*
 * Sends one icon advertisement request when the component starts, with the fixed text in
 * IconRequest, and keeps no state.
 */
#include "bridge/ad_show_not_btn_view.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"

namespace {
constexpr const char* IconRequest = "0_100"; // the icon placement and its size
}

void AdShowNotBtnView::onStart() {
    ClientIdeSystem::Control(ClientIde::iconNative, IconRequest);
}

REGISTER_COMPONENT(AdShowNotBtnView);
