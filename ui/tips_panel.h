#pragma once
// The prize notice: the prize's picture and amount, and a collect button that runs the caller's
// action (a refresh of the coin and brawn labels) once and closes the notice.
//
//     UIManager::Instance().ShowPanel<TipsPanel>()->UpdateContext(1, 100, [] { RefreshCoinDisplays(); });

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class TipsPanel : public BasePanel {
public:
    engine::Ref<engine::Image> image;                // the prize's picture
    engine::Ref<engine::Text> countText;             // the amount
    engine::Ref<engine::Button> getBtn;              // collect
    std::vector<engine::Ref<engine::Image>> sprites; // their pictures: 0 coins, 1 brawns
    std::function<void()> GetAction;                 // runs on collect, once

    // `type` 1 coins, 2 brawns (anything else shows coins).
    void UpdateContext(int type, int count, std::function<void()> cellBack);
    void GetImg(int type);

    void Init() override;
    void ShowPanel() override; // pop-in; placement "101"
    void OnBack() override { Collect(); }

private:
    void Collect();
};
