/*
 * Compile-time constants for ClientIdeSystem's calls: the texts go out as command names, while the
 * integers pick the audio overloads of Control, which find the name by position. Nothing here
 * holds state.
 */
#pragma once
// The names of the publisher layer's commands, and the audio command indices.

class ClientIde {
public:
    // Counting starts at 1 because entry 0 of the audio name table is the empty text.
    static constexpr int PlayMusic = 1;
    static constexpr int PlaySound = 2;
    // The sent name differs from the constant's: 3 gives "OpenMusic" and 4 gives "OpenSound".
    static constexpr int SetMusic = 3;
    static constexpr int SetSound = 4;
    static constexpr int StopMusic = 5;
    static constexpr int StopSound = 6;
    static constexpr int PauseMusic = 7;
    static constexpr int PauseSound = 8;

    static constexpr const char* Img = "CustomizeImg";
    static constexpr const char* Interstitial = "ADInterstitial";
    // Only this name and TestVideo put a BoolCallback into the receiver's result slot.
    static constexpr const char* Video = "ADShowVideo";
    static constexpr const char* NativeNt = "ADShowNativeNt";
    static constexpr const char* Native = "ADShowNative";
    // The text itself is what gets sent, so its spelling must stay as it is.
    static constexpr const char* iconNative = "showIconNavtive";
    static constexpr const char* HideNative = "ADHideNative";
    static constexpr const char* Quit = "ADShowQuit";
    static constexpr const char* MoreExciting = "ADShowMoreExciting";
    static constexpr const char* Yscl = "YinSiZhengCe";
    static constexpr const char* YsclVal = "YinSiZhengCeVal";
    static constexpr const char* Alert = "ADShowAlert";
    static constexpr const char* Toast = "ADShowTost";
    // Equals withTestPrefix(Native, true); passing it with the test flag set would give
    // "TestTestADShowNative".
    static constexpr const char* TestNative = "TestADShowNative";
    static constexpr const char* TestInterstitial = "TestADInterstitial";
    static constexpr const char* TestVideo = "TestADShowVideo";
    static constexpr const char* Ready = "onReady";
    static constexpr const char* ChannelInfo = "onChannelInfo";
    static constexpr const char* Logout = "onLogout";
    static constexpr const char* ABPath = "onAbPath";
    static constexpr const char* ReqOperate = "onReqOperate";
    static constexpr const char* onSideBar = "onShowSideCardView";
    static constexpr const char* onInit = "onInit";
    static constexpr const char* EnterGame = "onEnterGame";
    static constexpr const char* vibShort = "onVibrateShort";
    static constexpr const char* vibLong = "onVibrateLong";
};

// The operation offers the publisher layer can make.
class JOperate {
public:
    static constexpr const char* LBR = "Lucky bag rain";
    static constexpr const char* RP = "Random props";
};
