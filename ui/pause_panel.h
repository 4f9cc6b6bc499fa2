#pragma once
// The pause: the game clock stands still while it is up; resume, restart or home.

#include "ui/level_exit_panel.h"

class PausePanel : public LevelExitPanel {
public:
    engine::Ref<engine::Button> resumeBtn;

    void Resume();

    void Init() override;
    void ShowPanel() override;                               // pop-in, then the clock stops
    void HidePanel(std::function<void()> cellBack) override; // drop-out, then the clock runs
    void OnBack() override { Resume(); }
};
