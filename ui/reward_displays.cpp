/*
 * Copies the balances kept by BrawnManager to the screens that show them. A panel the manager does
 * not find is skipped, so a payout can call these whichever menu is up.
 */
#include "ui/reward_displays.h"

#include "core/brawn_manager.h"
#include "engine/widgets/text.h"
#include "ui/main_panel.h"
#include "ui/ui_manager.h"

#include <string>

void ShowCoins(engine::Text* label) {
    if (label) label->text = std::to_string(BrawnManager::Instance().Coins());
}

void RefreshCoinDisplays() {
    UIManager& ui = UIManager::Instance();
    if (MainPanel* main = ui.GetPanel<MainPanel>()) main->ChangeCoins();
    // Found by name, hence a plain BasePanel.
    if (BasePanel* shop = ui.GetPanel("GunShopPanel")) shop->message("ChangeCoins");
}

void RefreshBrawnDisplay() {
    if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeBrawn();
}

void RefreshAllDisplays() {
    RefreshCoinDisplays();
    RefreshBrawnDisplay();
}
