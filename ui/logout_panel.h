#pragma once
// "Log out?": opened from the settings where the channel offers logging out.

#include "ui/confirm_panel.h"

class LogoutPanel : public ConfirmPanel {
public:
    void LogoutGame(); // the publisher layer logs the player out

    void ShowPanel() override;

protected:
    void Confirm() override { LogoutGame(); }
};
