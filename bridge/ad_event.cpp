/*
 * Shows or hides a settings view's entries by the channel record and passes its buttons on as
 * requests to ClientIdeSystem. onWake asks for the record and applies it in the callback. Logout
 * erases the stored preferences while toastThenQuit keeps the game open for a short notice, then
 * asks to quit.
 */
#include "bridge/ad_event.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/text.h"

namespace {
constexpr float QuitDelay = 3; // seconds the "data cleared" notice shows before quitting
}

void ADEvent::onWake() {
    // The callback captures this Ref by value, not the raw pointer, so it can test whether the
    // view still exists.
    engine::Ref<ADEvent> self = this;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                                 if (!self) return; // the view closed before the reply came
                                 ADEvent& view = *self;
                                 auto show = [](const engine::Ref<engine::SceneObject>& entry, bool visible) {
                                     if (engine::SceneObject* o = entry.get()) o->setActive(visible);
                                 };
                                 show(view.YsclBtn, channel.ysclBtn);
                                 show(view.MoreGame, channel.moreGames);
                                 show(view.Email, channel.showMail);
                                 show(view.ShowLogout, channel.showLogout);
                                 // The address is written even when the entry was just hidden.
                                 if (engine::SceneObject* mail = view.Email.get())
                                     if (auto* text = mail->getComponent<engine::Text>())
                                         text->text = "客服邮箱:" + channel.mail;
                             }));
}

void ADEvent::More() {
    ClientIdeSystem::Control(ClientIde::MoreExciting);
}

void ADEvent::yinsi() {
    ClientIdeSystem::Control(ClientIde::Yscl);
}

void ADEvent::Quit() {
    ClientIdeSystem::Control(ClientIde::Quit);
}

void ADEvent::OnOtherEvent() {
    ClientIdeSystem::Control(ClientIde::Quit);
}

void ADEvent::Logout() {
    // The quit is still QuitDelay away when the routine starts, so the erase and save below come
    // before it.
    OnButtonClick();
    engine().prefs().eraseAll();
    engine().prefs().save();
}

// Gives the notice and the delayed quit alone; the erasing belongs to Logout.
void ADEvent::OnButtonClick() {
    startRoutine(toastThenQuit());
}

engine::Routine ADEvent::toastThenQuit() {
    ClientIdeSystem::Control(ClientIde::Toast, "数据已清除");
    co_await engine::waitRealSeconds(QuitDelay);
    OnOtherEvent();
}

REGISTER_COMPONENT(ADEvent,
                   FIELD(Email),
                   FIELD(MoreGame),
                   FIELD(YsclBtn),
                   FIELD(ShowLogout));
