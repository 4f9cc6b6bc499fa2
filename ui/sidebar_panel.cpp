/*
 * Wires two buttons that both hide the panel, the OK button calling AdShow::AdSideBar first, and
 * follows the base panel's showing with the AdInGame placement.
 */
#include "ui/sidebar_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/widgets/button.h"
#include "ui/ui_manager.h"

void SidebarPanel::Init() {
    OnClickWithSound(okBtm, [] {
        AdShow::AdSideBar();
        UIManager::Instance().HidePanel<SidebarPanel>();
    });
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<SidebarPanel>(); });
}

void SidebarPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

REGISTER_COMPONENT(SidebarPanel,
                   BASE(BasePanel),
                   FIELD(okBtm),
                   FIELD(closeBtn));
