#pragma once
// The car shop: cars paged one at a time, free to buy, one of them selected (the second when it
// opens); selecting marks "Racingcar_FirstTime".

#include "engine/core/ref.h"
#include "ui/shop_window_panel.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class CarShopPanel : public ShopWindowPanel {
public:
    std::vector<engine::Ref<engine::SceneObject>> pages; // one car each
    int pageIndex = 0;
    int selectedIndex = 1; // the car selected
    engine::Ref<engine::Button> PrevBtn, NextBtn, buyBtn, selectBtn, closeBtn, coinsBtn;
    engine::Ref<engine::Text> selectText, priceText;

    void PagePrev();
    void PageNext();
    void Buy();
    void Select();

    void Init() override;

private:
    void ShowPage();
};
