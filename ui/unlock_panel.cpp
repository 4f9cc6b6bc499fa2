/*
 * Joins the unlock dialog's two buttons to the shared video reward flow, with the UnLock row as
 * its payout.
 */
#include "ui/unlock_panel.h"

#include "engine/core/component_type.h"
#include "engine/widgets/button.h"

UnlockPanel::UnlockPanel() : VideoRewardPanel(VideoRewards::UnLock) {}

void UnlockPanel::Init() {
    BindButtons(closeBtn, unLockBtn);
}

REGISTER_COMPONENT(UnlockPanel,
                   BASE(VideoRewardPanel),
                   FIELD(unLockBtn),
                   FIELD(closeBtn));
