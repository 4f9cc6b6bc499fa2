#pragma once
// Time is up: restart or home.

#include "ui/level_exit_panel.h"

class LostPanel : public LevelExitPanel {
public:
    void ShowPanel() override;
};
