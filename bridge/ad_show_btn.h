#pragma once
// Placement handlers for buttons to call; on the unlocked-level panel, being enabled tells the
// publisher layer of a win.

#include "engine/core/component.h"

class AdShowBtn : public engine::Component {
public:
    void show_01();   // AdCom
    void show_05();   // AdLevelChoose
    void show_06();   // AdHome
    void show_08();   // AdInGame
    void show_09();   // AdInGamePause
    void showPause(); // AdPause

protected:
    void onEnable() override;
};
