/*
 * Follows the base panel's showing and hiding with a placement call each: AdCom after showing,
 * AdHome after hiding.
 */
#include "ui/shop_window_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"

void ShopWindowPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void ShopWindowPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

REGISTER_COMPONENT(ShopWindowPanel,
                   BASE(BasePanel));
