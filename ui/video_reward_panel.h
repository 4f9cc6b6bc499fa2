#pragma once
// The gift dialogs that pay after a rewarded video: a close button and a video button. A watched
// video pays the panel's reward, closes the panel and congratulates; a video that was not sat
// through pays nothing and says so. The answer pays even when the panel has gone meanwhile.
//
// Each gift differs only in its row of a table (reward tag, payout, notices, cue when closed).

#include "ui/base_panel.h"

namespace engine {
class Button;
}

struct VideoReward {
    const char* panelType; // the panel closed after paying
    const char* tag;       // the video's reward tag
    void (*pay)();         // the payout, with the displays it redraws
    const char* paidCh;
    const char* paidEn;
    const char* failedCh;
    const char* failedEn;
    bool homeWhenHidden; // closing tells the placement "106"
};

class VideoRewardPanel : public BasePanel {
public:
    void ShowPanel() override; // pop-in; placement "101"
    void HidePanel(std::function<void()> cellBack) override;
    // Asks for the video; its answer pays or tells of the failure.
    void RequestVideo();

protected:
    explicit VideoRewardPanel(const VideoReward& reward) : reward_(reward) {}
    // The close button closes the panel; the video button asks for the video.
    void BindButtons(const engine::Ref<engine::Button>& close, const engine::Ref<engine::Button>& video);

private:
    const VideoReward& reward_;
};

// The rows of the gifts' table.
namespace VideoRewards {
extern const VideoReward Coins;  // GetCoinsPanel
extern const VideoReward Brawns; // BrawnPanel
extern const VideoReward UnLock; // UnlockPanel
} // namespace VideoRewards
