#pragma once
// A settings view's channel-driven entrances: the policy, more-games and logout buttons and the
// e-mail line show as the channel record says, and the quit button asks the publisher layer
// only where the channel has no exit dialog of the game's own.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class AdShowView : public engine::Component {
public:
    engine::Ref<engine::Button> policyButton;
    engine::Ref<engine::Button> moreButton;
    engine::Ref<engine::Button> resButton; // logout
    engine::Ref<engine::Text> emailText;
    engine::Ref<engine::Button> quitButton;
    bool qiutB = false; // the channel wants the game's own exit dialog

    void OnClickPolicyButton();
    void OnClickMoreButton();
    void OnClickQuitButton();
    void OnClickLogoutButton();

protected:
    void onStart() override;

private:
    std::vector<engine::Subscription> clicks_;
};
