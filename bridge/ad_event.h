#pragma once
// A settings view whose entries follow the channel: the mail line, the more-games, privacy and
// logout buttons show as the publisher layer's channel record says. Its handlers are bound to
// those buttons.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

class ADEvent : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Email; // carries a Text
    engine::Ref<engine::SceneObject> MoreGame;
    engine::Ref<engine::SceneObject> YsclBtn;
    engine::Ref<engine::SceneObject> ShowLogout;

    void More();
    void yinsi();
    void Quit();
    void OnOtherEvent();
    // Erases the whole profile and every saved key, tells the player, and leaves the game.
    void Logout();
    void OnButtonClick();

protected:
    void onWake() override;

private:
    engine::Routine toastThenQuit();
};
