#pragma once
// The start screen: the publisher's start picture over the bar's run, then the main menu.

#include "ui/loading_screen.h"

class StartPanel : public LoadingScreen {
public:
    // The start screen's end: the main menu loads and this panel fades out over it.
    void GoMain();

    void Init() override;
    void ShowPanel() override; // at once, without the pop-in
};
