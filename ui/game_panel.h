#pragma once
// The mission strip over a level: pause and settings buttons and the two-minute countdown, which
// runs on the game clock (standing still in a pause, slower in slow motion) and ends the mission
// as lost when it reaches zero.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class GamePanel : public BasePanel {
public:
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Text> TimeText; // mm:ss
    int second = 120;                   // seconds left
    float timer = 0;                    // game time towards the next second
    bool Lost = true;                   // the lost panel has not been asked for yet

    // One frame of the countdown: at most one second goes per frame, however long the frame.
    void CountDownF2();

    void Init() override;
    void ShowPanel() override; // at once, without the pop-in
    void HidePanel(std::function<void()> cellBack) override;
    void OnBack() override; // pauses

protected:
    void onFrame() override;
};
