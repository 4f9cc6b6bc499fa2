#pragma once
// Tells the publisher layer of a screen moment by the name of its object: enabling "YouWin",
// "YouLose" or "Pause" and disabling "Canvas1111" (the loading cover) each send their placement.

#include "engine/core/component.h"

class AdShowOnE : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};
