#pragma once
// The lucky-bag rain: a first page with its bag and a start button, then the rain page, whose
// `RainAnime` drops bags for twenty seconds. Tapping `btnMax` bags (drawn 3..7) asks for the
// operation's video, clears the rain and closes; the watched video pays a lucky draw. The game
// clock stands while it is up.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
}
class RainAnime;

class FDYPanel : public BasePanel {
public:
    engine::Ref<RainAnime> rainAnime;
    engine::Ref<engine::SceneObject> fdItem; // the first page's bag
    engine::Ref<engine::Button> closeBtn, openBtn, formBtn;
    engine::Ref<engine::SceneObject> OpenForm, FDYForm; // the two pages
    int btnNum = 0;                                     // bags tapped
    int btnMax = 5;
    float closeBtnTime = 5;

    // A bag tapped.
    void OnBtnClick();

    void Init() override;
    void ShowPanel() override; // the bag pops in; the game clock stops
    void HidePanel(std::function<void()> cellBack) override;

private:
    void StartRain();
};
