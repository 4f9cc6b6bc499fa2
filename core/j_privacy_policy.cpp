/*
 * Ties the buttons that are set to consent and scene actions, then requests the game scene in the
 * same start call without reading the stored answer. Accepting stores the answer and goes through
 * the same openGame; the policy and quit requests go to the publisher layer and leave the scene as
 * it is.
 */
#include "core/j_privacy_policy.h"

#include "core/privacy_consent.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"

namespace {
constexpr int GameSceneIndex = 1;
constexpr const char* PolicyScene = "JPrivacyPolicy";
} // namespace

void JPrivacyPolicy::onStart() {
    PrivacyConsent::onClick(clicks_, enterButton, [this] { onEnter(); });
    PrivacyConsent::onClick(clicks_, exitButton, [this] { onExit(); });
    PrivacyConsent::onClick(clicks_, policyButton, [this] { showPP(); });
    PrivacyConsent::onClick(clicks_, sceneButton, [this] { showPPScene(); });
    openGame();
}

void JPrivacyPolicy::openGame() {
    engine().scenes().load(GameSceneIndex);
}

void JPrivacyPolicy::showPPScene() {
    engine().scenes().load(PolicyScene);
}

void JPrivacyPolicy::onEnter() {
    // Stored before the load is requested, so the answer is kept before this screen gives way to
    // the game.
    PrivacyConsent::store(engine().prefs());
    openGame();
}

void JPrivacyPolicy::showPP() {
    PrivacyConsent::showPolicy();
}

void JPrivacyPolicy::onExit() {
    PrivacyConsent::quitGame();
}

REGISTER_COMPONENT(JPrivacyPolicy,
                   FIELD(enterButton),
                   FIELD(exitButton),
                   FIELD(policyButton),
                   FIELD(sceneButton));
