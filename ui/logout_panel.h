#pragma once
// "Log out?": opened from the settings where the channel offers logging out. Yes tells the
// publisher layer, clears the player's progress (not the sound switches) and starts again at a
// fresh main menu.

#include "ui/confirm_panel.h"

class LogoutPanel : public ConfirmPanel {
public:
    void LogoutGame();

    void ShowPanel() override;

protected:
    void Confirm() override { LogoutGame(); }
};
