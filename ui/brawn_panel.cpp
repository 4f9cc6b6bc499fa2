/*
 * Chooses the Brawns reward for the shared video panel and passes its two buttons to the base's
 * BindButtons.
 */
#include "ui/brawn_panel.h"

#include "engine/core/component_type.h"
#include "engine/widgets/button.h"

BrawnPanel::BrawnPanel() : VideoRewardPanel(VideoRewards::Brawns) {}

void BrawnPanel::Init() {
    BindButtons(noBtn, freeBtn);
}

REGISTER_COMPONENT(BrawnPanel,
                   BASE(VideoRewardPanel),
                   FIELD(noBtn),
                   FIELD(freeBtn));
