#pragma once
// The prize wheel: a paid spin for `drawPrice` coins (the coin gift opens when they are short),
// or five spins in a row for a rewarded video. A spin turns the wheel five or six times
// backwards over four seconds and stops on the drawn prize (wheel ids 1..7, at 45 degrees per
// id); the prize notice pays nothing more, and taking it lets the next spin start.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
class RectLayout;
class Text;
} // namespace engine

class TurnPanel : public BasePanel {
public:
    engine::Ref<engine::RectLayout> turnTable; // the wheel, turned about its centre
    engine::Ref<engine::Button> adDrawBtn, coinDrawBtn, closeBtn;
    engine::Ref<engine::Text> price; // "X" + drawPrice
    int drawPrice = 200;             // coins per paid spin
    engine::Tween sequence;          // the running spin
    int dwId = 0;                    // the prize of the current spin
    bool Drawflag = false;           // the buttons' usability after a spin; true once its prize is taken
    bool isFiveDraw = false;         // the video's five spins are running

    void PlayTurn();   // the paid spin
    void AdPlayTurn(); // the video's five spins
    void PlayDraw();   // one spin
    int GetDwId();     // a prize id, 1..7

    void Init() override;
    void ShowPanel() override; // pop-in; placement "108"
    void HidePanel(std::function<void()> cellBack) override;
    // Closes it, but not while a spin runs: its prize is paid when the wheel stops.
    void OnBack() override;

private:
    void Finish();
    void SetButtons(bool usable);
    engine::Routine FiveDraws();
};
