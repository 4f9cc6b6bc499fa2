#pragma once
// What a payout redraws: the coin and brawn labels of the menus that are up. The gun shop hears
// its coins by the named message "ChangeCoins", so that paying needs no shop.

namespace engine {
class Text;
}

// The coin balance in a shop's label (none: nothing).
void ShowCoins(engine::Text* label);
// The main menu's coins and the gun shop's coins.
void RefreshCoinDisplays();
// The main menu's brawns.
void RefreshBrawnDisplay();
// Both: what a prize notice redraws when its prize is taken.
void RefreshAllDisplays();
