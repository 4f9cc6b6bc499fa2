#pragma once
// The coin gift: 2000 coins for a rewarded video.

#include "engine/core/ref.h"
#include "ui/video_reward_panel.h"

class GetCoinsPanel : public VideoRewardPanel {
public:
    GetCoinsPanel();

    engine::Ref<engine::Button> noBtn;   // closes
    engine::Ref<engine::Button> freeBtn; // the video

    void Init() override;
};
