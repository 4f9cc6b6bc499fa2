/*
 * Once the base class has brought the panel up, plays the lost sound if there is a music player,
 * then notifies the publisher and ad layers.
 */
#include "ui/lost_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/bk_music.h"
#include "engine/core/component_type.h"

namespace {
constexpr int LostOperate = 4;
}

void LostPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Lost");
    ClientIdeSystem::Control(ClientIde::ReqOperate, LostOperate);
    AdShow::AdLost();
}

REGISTER_COMPONENT(LostPanel,
                   BASE(LevelExitPanel));
