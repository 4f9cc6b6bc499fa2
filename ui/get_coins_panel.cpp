/*
 * Hands the coin reward to the shared video-gift base and binds the close and video buttons
 * through it.
 */
#include "ui/get_coins_panel.h"

#include "engine/core/component_type.h"
#include "engine/widgets/button.h"

GetCoinsPanel::GetCoinsPanel() : VideoRewardPanel(VideoRewards::Coins) {}

void GetCoinsPanel::Init() {
    BindButtons(noBtn, freeBtn);
}

REGISTER_COMPONENT(GetCoinsPanel,
                   BASE(VideoRewardPanel),
                   FIELD(noBtn),
                   FIELD(freeBtn));
