#pragma once
// The plain privacy screen of the scene "JPrivacyPolicy": it opens the game (build index 1) as
// soon as its scene starts, and is what the publisher layer's "jump" and policy requests reach.

#include "bridge/native_views.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Button;
}

class JPrivacyPolicy : public NativePrivacyScreen {
public:
    engine::Ref<engine::Button> enterButton;  // accept: onEnter
    engine::Ref<engine::Button> exitButton;   // decline: onExit
    engine::Ref<engine::Button> policyButton; // read the policy: showPP
    engine::Ref<engine::Button> sceneButton;  // this screen again: showPPScene

    void openGame() override;    // build index 1; sends nothing
    void showPPScene() override; // the scene "JPrivacyPolicy"
    void onEnter();              // stores the consent, then openGame
    void showPP();
    void onExit();

protected:
    void onStart() override;

private:
    std::vector<engine::Subscription> clicks_;
};
