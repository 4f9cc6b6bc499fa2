/*
 * Runs the gift dialogs from their reward row: the row names the panel, the video's tag, the
 * payout and the notices. Both buttons are bound here, and a watched video pays, hides the panel
 * by type name and then congratulates.
 */
#include "ui/video_reward_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "ui/ui_manager.h"

void VideoRewardPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void VideoRewardPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    // Sent as soon as hiding has been asked for, without waiting for cellBack.
    if (reward_.homeWhenHidden) AdShow::AdHome();
}

void VideoRewardPanel::BindButtons(const engine::Ref<engine::Button>& close,
                                   const engine::Ref<engine::Button>& video) {
    const char* panelType = reward_.panelType;
    OnClickWithSound(close, [panelType] { UIManager::Instance().HidePanel(panelType); });
    OnClickWithSound(video, [this] { RequestVideo(); });
}

void VideoRewardPanel::RequestVideo() {
    // The table row outlives every panel, so the answer needs nothing of this one.
    const VideoReward* reward = &reward_;
    ClientIdeSystem::Control(ClientIde::Video, reward->tag, true, [reward](bool watched) {
        // An unwatched video leaves the dialog open, so the player can try again.
        if (!watched) {
            AdShow::AdAlert(reward->failedCh, reward->failedEn);
            return;
        }
        reward->pay();
        // Hiding by name goes through the manager, which does nothing if the player has already
        // closed the dialog.
        UIManager::Instance().HidePanel(reward->panelType);
        AdShow::AdAlert(reward->paidCh, reward->paidEn);
    });
}

REGISTER_COMPONENT(VideoRewardPanel,
                   BASE(BasePanel));
