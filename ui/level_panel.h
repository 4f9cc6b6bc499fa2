#pragma once
// The level list: one button per level, in level order, spread over pages. Levels up to the
// profile's unlocked count are open; a locked one shows its lock icon (the button's second child).
// An open level costs one brawn and goes through the loading transition into its scene.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <vector>

namespace engine {
class Button;
}

class LevelPanel : public BasePanel {
public:
    std::vector<engine::Ref<engine::SceneObject>> levelButtons; // level n is entry n - 1
    std::vector<engine::Ref<engine::SceneObject>> pages;
    engine::Ref<engine::Button> CloseBtn, PrevBtn, NextBtn;
    engine::Ref<engine::Button> unlockBtn; // offers the next level for a reward
    int pageIndex = 0;

    // Starts level `levelID` (1 for the first): spends a brawn, or opens the brawn panel.
    void GetClickLevelID(int levelID);
    void UnLocked();
    // Opens the first `Levels` buttons.
    void SetUnLockingStatus();
    void PagePrev();
    void PageNext();

    void Init() override;

private:
    void ShowPage();
};
