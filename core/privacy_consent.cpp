/*
 * Reads and writes the consent answer in the store it is handed, passes two requests on to the
 * publisher layer, and ties button clicks to actions.
 */
#include "core/privacy_consent.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/pref_keys.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"

namespace PrivacyConsent {

bool given(const engine::PrefStore& prefs) {
    // An exact comparison: a different case or a trailing space counts as no consent.
    return prefs.getString(PrefKeys::AgreePrivacyPolicy.name, PrefKeys::AgreePrivacyPolicy.absent) == Agreed;
}

void store(engine::PrefStore& prefs) {
    prefs.setString(PrefKeys::AgreePrivacyPolicy.name, Agreed);
    prefs.save();
}

void showPolicy() {
    ClientIdeSystem::Control(ClientIde::Yscl);
}

void quitGame() {
    ClientIdeSystem::Control(ClientIde::Quit);
}

void onClick(std::vector<engine::Subscription>& clicks, const engine::Ref<engine::Button>& button,
             std::function<void()> action) {
    // An unset button adds nothing to `clicks`, so a scene may leave one out.
    if (engine::Button* b = button.get()) clicks.push_back(b->onClick.listen(std::move(action)));
}

} // namespace PrivacyConsent
