#pragma once
// A panel's button bindings: a press runs the button's action, then plays the button sound, as
// every dialog button does. The bindings end with the object that holds them (the panel).

#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

class PanelClicks {
public:
    // Nothing for a button the template left unset.
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);

private:
    std::vector<engine::Subscription> subscriptions_;
};
