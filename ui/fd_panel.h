#pragma once
// The tap-to-open gift, in one of four looks (lucky bag, treasure chest, balloon, shake): quick
// taps fill its bar, which drains by 0.1 every 0.1 s; a full bar asks for the operation's video
// and closes at once, and the watched video pays a lucky draw. The game clock stands while it
// is up; the close button comes after `closeBtnTime` seconds.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/base_panel.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class FDPanel : public BasePanel {
public:
    std::vector<engine::Ref<engine::SceneObject>> FdTypeObj; // the four looks
    engine::Ref<engine::Button> closeBtn, openBtn;
    engine::Ref<engine::Text> fdBtnText, fdContext;
    engine::Ref<engine::Image> fdSlider; // the bar, by its fill
    float btnNum = 0;                    // taps, less what has drained
    int btnMax = 5;                      // taps that fill the bar; drawn 3..7 when it starts
    float closeBtnTime = 5;              // seconds before the close button shows
    int fdIndex = 0;                     // the look shown

    void onBtn(); // a tap
    // Shows look `index` (0..3) alone, popping in, with its texts.
    void ShowLook(int index);

    void Init() override;
    void ShowPanel() override; // a look chosen and popped in; the game clock stops
    void HidePanel(std::function<void()> cellBack) override;

private:
    engine::Routine Drain();
    void ShowBar();
};
