#pragma once
// What the further shops share as panels: showing one tells the placement "101" after its
// pop-in, hiding one tells "106" as it drops away. No flow of the menus opens them; the scene
// "Shops" shows them for trying.

#include "ui/base_panel.h"

class ShopWindowPanel : public BasePanel {
public:
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
};
