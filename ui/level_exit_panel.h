#pragma once
// What the pause, win and lost panels share: restart and home. Both leave the level through the
// loading transition, with the clock running again first; a restart costs one brawn and, without
// one, opens the brawn panel instead and leaves everything as it was.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <functional>

namespace engine {
class Button;
}

class LevelExitPanel : public BasePanel {
public:
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> homeBtn;

    void Restart(); // the same level again
    void GoHome();  // the main menu

    void Init() override; // binds restart and home
    // A finished mission cannot be closed into; back is the free way out, home.
    void OnBack() override { GoHome(); }

protected:
    // Lets the clock run, then spends a brawn; without one, opens the brawn panel and says no.
    bool PayBrawn();
    // The loading panel goes up, this panel and the mission strip go beneath it, and the
    // transition ends with `load`.
    void Leave(std::function<void()> load);
};
