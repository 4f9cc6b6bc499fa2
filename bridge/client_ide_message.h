#pragma once
// The receiver of the publisher layer's callbacks: the layer calls its methods by name with one
// text (through the scene object named "ClientIdeMessage"), and it answers the callbacks the
// facade left with it. One receiver lives for the whole run; a later one removes itself.
//
// Every callback takes any text: what does not read is logged and gets a safe default.

#include "bridge/channel.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <deque>
#include <string>
#include <vector>

class ClientIdeMessage : public engine::Component {
public:
    // The name of the receiver's scene object, which the layer addresses its callbacks to.
    static constexpr const char* ObjectName = "ClientIdeMessage";

    static ClientIdeMessage* Instance() { return instance.get(); }

    BoolCallback Action;                  // the pending rewarded video; empty when none
    std::deque<ImageCallback> ActionIMG;  // pending customised-image requests, oldest first
    std::deque<ChannelCallback> ActionCh; // pending channel requests, oldest first
    TextCallback ActionString;            // pending privacy-text request
    PathsCallback ActionAb;               // pending resource-path request

    // The last channel values received (the defaults until the first real reply).
    Channel initChannel = Channel::Null;
    std::string mail;
    std::int32_t AGE = 0;
    std::string SCIauthor, SCInumber;
    bool showMail = false, moreGames = false, ysclBtn = false, showAdIcon = false, showLogout = false,
         showExit = false;
    bool showSideCard = false;
    std::vector<bool> entranceArr;
    std::vector<engine::PictureRef> customizeImgArr; // fallback pictures; request n takes entry n (from 1)
    Platform platform = Platform::Null;
    std::int32_t safeSize = 0;
    std::int32_t width = 1920, height = 1080; // the layouts' reference screen size

    static float OldorthographicSize; // the main camera's orthographic size as the scene set it

    // ---- callbacks from the layer ----
    void callMsg(const std::string& text);
    void callFail(const std::string& text);
    void callChannel(const std::string& info);
    void callImgArr(const std::string& text);
    void callYSVal(const std::string& text);
    void callAbPath(const std::string& text); // paths joined by newlines
    void abMask(const std::string& text);
    void callAcceptOperate(const std::string& type);
    void callNaviteData(const std::string& json);
    void hideNavite(const std::string& text);
    void callIconNaviteData(const std::string& json);
    void hideIconNavite(const std::string& text);
    void IconSetActive(const std::string& text);
    void callSHowPP(const std::string& text);
    void OpenPrivacyPolicy(const std::string& text);
    void AdjustCanvasScalers(const std::string& info);

    ChannelObj channelRecord() const; // the stored values as a record

protected:
    void onWake() override;
    void onStart() override;
    void onFrame() override; // a window that changed its shape is adapted again

private:
    static engine::Ref<ClientIdeMessage> instance;

    void resetChannelValues();
    void onSceneLoaded();

    engine::Subscription sceneLoaded_;
    engine::Vec2 adaptedTo_{}; // the screen size, pixels, when the canvases were last adapted
};

// The "entrance" switches: words joined by "_", each true or false in any letter case; a word
// that is neither is logged and counts as false. "" gives no switches.
std::vector<bool> parseEntrances(const std::string& text);
