/*
 * Connects a settings view to the publisher layer. Start-up subscribes the buttons and then asks
 * for the channel record; the reply sets what is visible and the flag that the quit handler reads.
 * Until that reply comes the flag keeps its field value, so with the default false a tap on quit
 * goes to the layer.
 */
#include "bridge/ad_show_view.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace {

template <class T>
void showObjectOf(const engine::Ref<T>& part, bool visible) {
    if (T* p = part.get()) p->object().setActive(visible);
}

} // namespace

void AdShowView::onStart() {
    // An unset button is skipped. The lambda keeps a bare this, so its subscription is stored in
    // clicks_, a member of the same view.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (AdShowView::*handler)()) {
        if (engine::Button* b = button.get())
            clicks_.push_back(b->onClick.listen([this, handler] { (this->*handler)(); }));
    };
    bind(policyButton, &AdShowView::OnClickPolicyButton);
    bind(moreButton, &AdShowView::OnClickMoreButton);
    bind(resButton, &AdShowView::OnClickLogoutButton);
    bind(quitButton, &AdShowView::OnClickQuitButton);
    // The reply can arrive after the view is gone, hence the checked Ref.
    engine::Ref<AdShowView> self = this;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                                 if (!self) return;
                                 AdShowView& view = *self;
                                 showObjectOf(view.policyButton, channel.ysclBtn);
                                 showObjectOf(view.moreButton, channel.moreGames);
                                 showObjectOf(view.resButton, channel.showLogout);
                                 showObjectOf(view.emailText, channel.showMail);
                                 view.qiutB = channel.showExit;
                                 // The address is filled in even where showMail hides the line.
                                 // Its label is chosen once, in the language set when the reply
                                 // arrives.
                                 if (engine::Text* mail = view.emailText.get())
                                     mail->text = AdShow::AdFanYi("客服邮箱:", "Email:") + channel.mail;
                             }));
}

void AdShowView::OnClickPolicyButton() {
    AdShow::AdYscl();
}
void AdShowView::OnClickMoreButton() {
    AdShow::AdMore();
}
void AdShowView::OnClickQuitButton() {
    if (!qiutB) AdShow::AdQuit();
}
void AdShowView::OnClickLogoutButton() {
    AdShow::AdLogout();
}

REGISTER_COMPONENT(AdShowView,
                   FIELD(policyButton),
                   FIELD(moreButton),
                   FIELD(resButton),
                   FIELD(emailText),
                   FIELD(quitButton),
                   FIELD(qiutB));
