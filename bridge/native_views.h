#pragma once
// What the receiver of the publisher layer's callbacks hands its data to: the advertisement
// views, the advertisement mask and the privacy screen of the scene. Each of those components
// derives from one of these; the receiver finds them in the loaded scenes when a callback comes.

#include "bridge/qvr_ad_data.h"
#include "engine/core/component.h"

class NativeAdCanvas : public engine::Component {
public:
    virtual void showNativeAD(const QVRNaviteAdData& data) = 0;
    virtual void onCallNativeClose() = 0; // closes without a report
};

class NativeIconCanvas : public NativeAdCanvas {
public:
    virtual void setIconGroupActive(bool active) = 0; // the icon advertisement group
};

class NativeAdMask : public engine::Component {
public:
    virtual void Show() = 0; // hides the mask's view
};

class NativePrivacyScreen : public engine::Component {
public:
    virtual void openGame() = 0;    // the player may go on into the game
    virtual void showPPScene() = 0; // the privacy-policy scene
};
