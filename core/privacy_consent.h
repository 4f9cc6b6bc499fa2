#pragma once
// The player's answer to the privacy policy, kept under one key, and the two requests every
// privacy screen offers: the policy itself and leaving the game.

#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class PrefStore;
} // namespace engine

namespace PrivacyConsent {

inline constexpr const char* Agreed = "Agreed"; // the stored answer once accepted

bool given(const engine::PrefStore& prefs); // exactly "Agreed" was stored
void store(engine::PrefStore& prefs);       // written through at once

void showPolicy(); // the publisher layer shows its policy ("YinSiZhengCe")
void quitGame();   // the publisher layer asks to leave ("ADShowQuit")

// Runs `action` on each click of `button` (when set) for as long as `clicks` holds it.
void onClick(std::vector<engine::Subscription>& clicks, const engine::Ref<engine::Button>& button,
             std::function<void()> action);

} // namespace PrivacyConsent
