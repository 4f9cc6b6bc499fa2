#pragma once
// Mission complete: one more level is unlocked when the panel is made (every win unlocks one, a
// replayed level too); next, restart or home. A win pays no coins.

#include "ui/level_exit_panel.h"

class WinPanel : public LevelExitPanel {
public:
    engine::Ref<engine::Button> nextBtn;

    // The level after this one (after level 12, once 13 are unlocked, level 1 again), for a brawn.
    void Next();

    void Init() override;
    void ShowPanel() override;
};
