#pragma once
// Every screen moment tells the publisher layer about itself, so that the layer can show the
// advertisement it wants there: one wrapper per moment, each sending its placement. Beside them,
// the bilingual alert and text picker, the exit decision by channel, and whole-day differences.

#include "engine/core/component.h"
#include "engine/platform/local_time.h"

#include <functional>
#include <string>

class AdShow : public engine::Component {
public:
    static void AdCom();         // "ADShowNative" "101": dialogs and shops opening
    static void AdLoad();        // "102": start screen and loading transition starting
    static void AdWin();         // "TestADShowNative" "103": win panel, settings panel
    static void AdLost();        // "TestADShowNative" "104": lost panel
    static void AdLevelChoose(); // "105": paging and choosing in lists and shops
    static void AdHome();        // "106": the main panel, and closing into it
    static void AdOther();       // "107": message, sign-in and gift panels
    static void AdInGame();      // "108": back into the game
    static void AdInGamePause(); // "109"
    static void AdStartToGame(); // "110": the main panel's start button
    static void AdLoadEnd();     // "144": start screen and loading transition finishing
    static void AdPause();       // AdCom, then "TestADInterstitial" ""
    static void AdQuit();        // "ADShowQuit"
    static void AdLogout();      // "onLogout"
    static void AdYscl();        // "YinSiZhengCe"
    static void AdMore();        // "ADShowMoreExciting"
    static void AdSideBar();     // "onShowSideCardView"
    static void AdVibShort();    // "onVibrateShort"

    // "ADShowAlert" with the text of the current language.
    static void AdAlert(const std::string& ch, const std::string& en);
    // `ch` when the game speaks Chinese, else `en`; a copy, so that it outlives its arguments.
    static std::string AdFanYi(const std::string& ch, const std::string& en);
    // Asks for the channel record; the game's own exit dialog (`action`) where the channel
    // shows one, else the layer's quit confirmation.
    static void AdQuitFrom(std::function<void()> action = nullptr);
    // Whole calendar days from dateStart's date to dateEnd's date.
    static int AdDayDiff(const engine::LocalDateTime& dateStart, const engine::LocalDateTime& dateEnd);
};
