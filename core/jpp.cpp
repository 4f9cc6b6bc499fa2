/*
 * Decides at start between waiting for consent and going straight on, by the answer in the
 * preference store. Both routes meet in openGame, which reports the entry to the publisher layer,
 * swaps the views, asks for the channel record and starts a timer. The timer alone moves to the
 * next scene, while the reply just fills in the badge and the two lines, so neither waits for the
 * other.
 */
#include "core/jpp.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/privacy_consent.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace {

constexpr int GameSceneIndex = 1;
constexpr float HealthAdviceSeconds = 1.5f; // the advice shows this long before the game opens

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// Shows `object` with `text` when the text is not empty; an empty one leaves it hidden.
void showLine(const engine::Ref<engine::SceneObject>& object, const std::string& text) {
    engine::SceneObject* o = object.get();
    if (!o || text.empty()) return;
    if (auto* label = o->getComponent<engine::Text>()) label->text = text;
    o->setActive(true);
}

} // namespace

void JPP::onStart() {
    PrivacyConsent::onClick(clicks_, enterButton, [this] { onEnter(); });
    PrivacyConsent::onClick(clicks_, exitButton, [this] { onExit(); });
    PrivacyConsent::onClick(clicks_, policyButton, [this] { showPP(); });
    if (PrivacyConsent::given(engine().prefs()))
        openGame();
    else
        setActive(ppView, true);
}

void JPP::onEnter() {
    PrivacyConsent::store(engine().prefs());
    openGame();
}

void JPP::openGame() {
    ClientIdeSystem::Control(ClientIde::EnterGame, "");
    showHealthAdvice();
}

void JPP::showHealthAdvice() {
    setActive(ppView, false);
    // The badge and both lines start hidden, and the reply brings back those it has a value for;
    // with no reply they stay hidden.
    setActive(AGE, false);
    setActive(SCI_author, false);
    setActive(SCI_number, false);
    setActive(hdView, true);
    // The callback holds a Ref and not `this`, because the reply may come after this screen is
    // gone; the Ref then tests false.
    engine::Ref<JPP> self = this;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                                 if (!self) return; // the game opened before the reply came
                                 JPP& screen = *self;
                                 // Ratings count from 1 and pictures from 0, so AGE 3 takes
                                 // AGEImgArr[2]. The size test covers a shorter list: with two
                                 // pictures, AGE 3 leaves the badge hidden.
                                 if (channel.AGE >= 1 && channel.AGE <= 4 &&
                                     static_cast<std::size_t>(channel.AGE) <= screen.AGEImgArr.size())
                                     if (engine::SceneObject* badge = screen.AGE.get()) {
                                         if (auto* image = badge->getComponent<engine::Image>())
                                             image->picture = screen.AGEImgArr[channel.AGE - 1];
                                         badge->setActive(true);
                                     }
                                 showLine(screen.SCI_author, channel.SCIauthor);
                                 showLine(screen.SCI_number, channel.SCInumber);
                             }));
    schedule("JumpGameScene", HealthAdviceSeconds, [this] { JumpGameScene(); });
}

void JPP::JumpGameScene() {
    engine().scenes().load(GameSceneIndex);
}

void JPP::showPP() {
    PrivacyConsent::showPolicy();
}

void JPP::onExit() {
    PrivacyConsent::quitGame();
}

REGISTER_COMPONENT(JPP,
                   FIELD(ppView),
                   FIELD(hdView),
                   FIELD(AGE),
                   FIELD(SCI_author),
                   FIELD(SCI_number),
                   FIELD(AGEImgArr),
                   FIELD(enterButton),
                   FIELD(exitButton),
                   FIELD(policyButton));
