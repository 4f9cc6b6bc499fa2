#pragma once
// The consent screen that opens the game. Until the player has accepted the privacy policy it
// shows the consent view and waits; once accepted (now or at an earlier start) it tells the
// publisher layer "onEnterGame", shows the health advice with the age rating and registration
// lines the channel record names, and loads build index 1 1.5 seconds later, reply or not.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class Button;
}

class JPP : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ppView;     // the consent view with its buttons
    engine::Ref<engine::SceneObject> hdView;     // the health advice shown while the game opens
    engine::Ref<engine::SceneObject> AGE;        // the age-rating badge (an Image)
    engine::Ref<engine::SceneObject> SCI_author; // the registration holder line (a Text)
    engine::Ref<engine::SceneObject> SCI_number; // the registration number line (a Text)
    std::vector<engine::PictureRef> AGEImgArr;   // the badge for rating k at k - 1; four of them
    engine::Ref<engine::Button> enterButton;     // accept: onEnter
    engine::Ref<engine::Button> exitButton;      // decline: onExit
    engine::Ref<engine::Button> policyButton;    // read the policy: showPP

    void onEnter();          // stores the consent, then openGame
    void openGame();         // "onEnterGame", then the health advice
    void showHealthAdvice(); // hides the consent view, asks for the channel, times the jump
    void JumpGameScene();    // build index 1
    void showPP();
    void onExit();

protected:
    void onStart() override;

private:
    std::vector<engine::Subscription> clicks_;
};
