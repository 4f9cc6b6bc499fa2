#pragma once
// The brawn gift: 10 brawns for a rewarded video. Also where a level start without brawns leads.

#include "engine/core/ref.h"
#include "ui/video_reward_panel.h"

class BrawnPanel : public VideoRewardPanel {
public:
    BrawnPanel();

    engine::Ref<engine::Button> noBtn;   // closes
    engine::Ref<engine::Button> freeBtn; // the video

    void Init() override;
};
