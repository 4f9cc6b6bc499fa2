/*
 * Asks the publisher layer for the policy text on each opening and shows the view from the reply,
 * so a click that gets no answer opens nothing. The reply fills the label, activates the view and
 * resets the scroll position in one go. Hiding just deactivates the view, and the label keeps its
 * text for the next opening.
 */
#include "core/jpp_details.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/privacy_consent.h"
#include "engine/core/component_type.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace {
constexpr const char* NoText = "-1"; // the layer's answer when it has no policy text
}

void JPPDetails::onStart() {
    PrivacyConsent::onClick(clicks_, showButton, [this] { show(); });
    PrivacyConsent::onClick(clicks_, hideButton, [this] { hide(); });
}

void JPPDetails::show() {
    engine::Ref<JPPDetails> self = this;
    ClientIdeSystem::Control(ClientIde::YsclVal, TextCallback([self](const std::string& text) {
                                 if (!self) return; // the view went before the reply came
                                 JPPDetails& details = *self;
                                 // The marker has to match exactly; other replies replace the
                                 // text, and an empty one would blank it.
                                 if (engine::Text* shown = details.contetText.get(); shown && text != NoText)
                                     shown->text = text;
                                 if (engine::SceneObject* view = details.View.get()) view->setActive(true);
                                 // Set on each opening, so a view left scrolled down starts at the
                                 // top again.
                                 if (engine::ScrollView* scroll = details.scrollView.get())
                                     scroll->verticalPosition = 1;
                             }));
}

void JPPDetails::hide() {
    if (engine::SceneObject* view = View.get()) view->setActive(false);
}

REGISTER_COMPONENT(JPPDetails,
                   FIELD(contetText),
                   FIELD(View),
                   FIELD(scrollView),
                   FIELD(showButton),
                   FIELD(hideButton));
