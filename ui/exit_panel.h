#pragma once
// "Quit the game?": opened from the settings. Whether the game asks with this panel or with the
// publisher's own quit confirmation is the channel's choice; in the second case this panel never
// shows and goes again.

#include "ui/confirm_panel.h"

class ExitPanel : public ConfirmPanel {
public:
    void ExitGame(); // the publisher layer quits the game

    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

protected:
    void Confirm() override { ExitGame(); }

private:
    void Open();

    bool opened_ = false;
};
