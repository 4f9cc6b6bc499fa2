/*
 * Turns screen moments into requests to ClientIdeSystem, many of them a fixed placement code sent
 * through native or testNative. The functions keep no state of their own; AdFanYi reads the
 * language from LanguageManager at each call, and AdQuitFrom waits for the channel record before
 * choosing how to leave.
 */
#include "bridge/ad_show.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "bridge/language_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"

namespace {

void native(const char* code) {
    ClientIdeSystem::Control(ClientIde::Native, code);
}

// The extra true marks the request as the "TestADShowNative" kind.
void testNative(const char* code) {
    ClientIdeSystem::Control(ClientIde::Native, code, true);
}

} // namespace

void AdShow::AdCom() {
    native("101");
}
void AdShow::AdLoad() {
    native("102");
}
void AdShow::AdWin() {
    testNative("103");
}
void AdShow::AdLost() {
    testNative("104");
}
void AdShow::AdLevelChoose() {
    native("105");
}
void AdShow::AdHome() {
    native("106");
}
void AdShow::AdOther() {
    native("107");
}
void AdShow::AdInGame() {
    native("108");
}
void AdShow::AdInGamePause() {
    native("109");
}
void AdShow::AdStartToGame() {
    native("110");
}
void AdShow::AdLoadEnd() {
    native("144");
}

void AdShow::AdPause() {
    AdCom();
    ClientIdeSystem::Control(ClientIde::TestInterstitial, "");
}

void AdShow::AdQuit() {
    ClientIdeSystem::Control(ClientIde::Quit);
}
void AdShow::AdLogout() {
    ClientIdeSystem::Control(ClientIde::Logout);
}
void AdShow::AdYscl() {
    ClientIdeSystem::Control(ClientIde::Yscl);
}
void AdShow::AdMore() {
    ClientIdeSystem::Control(ClientIde::MoreExciting);
}
void AdShow::AdSideBar() {
    ClientIdeSystem::Control(ClientIde::onSideBar);
}
void AdShow::AdVibShort() {
    ClientIdeSystem::Control(ClientIde::vibShort);
}

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
    // The view points into the temporary string from AdFanYi, which lives only until this
    // statement ends.
    ClientIdeSystem::Control(ClientIde::Alert, std::string_view(AdFanYi(ch, en)));
}

std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) {
    return LanguageManager::mLanguage == Language::Chinese ? ch : en;
}

void AdShow::AdQuitFrom(std::function<void()> action) {
    // The action is copied into the callback, because the reply may come after AdQuitFrom has
    // returned.
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([action](const ChannelObj& channel) {
                                 // With showExit set and no action given, nothing happens.
                                 if (!channel.showExit) {
                                     AdQuit();
                                 } else if (action) {
                                     action();
                                 }
                             }));
}

int AdShow::AdDayDiff(const engine::LocalDateTime& dateStart, const engine::LocalDateTime& dateEnd) {
    // Time of day does not count: 23:59 to 00:01 on the next date gives 1.
    int days = engine::calendarDaysBetween(dateStart, dateEnd);
    engine::log().info("{}-{}={}", dateEnd.dateText(), dateStart.dateText(), days);
    return days;
}

REGISTER_COMPONENT(AdShow);
