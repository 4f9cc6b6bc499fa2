#include "ui/logout_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"

void LogoutPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
}

REGISTER_COMPONENT(LogoutPanel, BASE(ConfirmPanel));
