#pragma once
// The paid unlock: the next level opens for a rewarded video.

#include "engine/core/ref.h"
#include "ui/video_reward_panel.h"

class UnlockPanel : public VideoRewardPanel {
public:
    UnlockPanel();

    engine::Ref<engine::Button> unLockBtn; // the video
    engine::Ref<engine::Button> closeBtn;

    void Init() override;
};
