#pragma once
// The back key: Escape on the desktop, the phone's back button, a pad's B. The panel on top of
// the canvas takes it (its OnBack: a mission pauses, the pause resumes, the main menu asks
// whether to quit, any other panel closes). What the publisher layer or the error screen shows
// over the game answers the key first; in a frame where either took it, the panels do not.
//
// The manager puts one on its canvas; it lives as long as the canvas.

#include "engine/core/component.h"

class BasePanel;

class BackKey : public engine::Component {
public:
    // The live panel drawn on top: the canvas's last active panel that is not hiding; or null.
    static BasePanel* TopPanel();

protected:
    void onFrame() override;
};
