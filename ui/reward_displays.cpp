#include "ui/reward_displays.h"

#include "ui/main_panel.h"
#include "ui/ui_manager.h"

void RefreshCoinDisplays() {
    UIManager& ui = UIManager::Instance();
    if (MainPanel* main = ui.GetPanel<MainPanel>()) main->ChangeCoins();
    if (BasePanel* shop = ui.GetPanel("GunShopPanel")) shop->message("ChangeCoins");
}

void RefreshBrawnDisplay() {
    if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeBrawn();
}

void RefreshAllDisplays() {
    RefreshCoinDisplays();
    RefreshBrawnDisplay();
}
