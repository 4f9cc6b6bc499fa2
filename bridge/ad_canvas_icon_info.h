#pragma once
// The icon advertisement view: a small icon, or a full layout, placed at the screen edge the
// record names, with the same reports as the native view under the prefix "icon_".

#include "bridge/ad_view_base.h"

namespace engine {
class RectLayout;
}

class ADCanvasIconInfo : public AdViewBase<NativeIconCanvas> {
public:
    engine::Ref<engine::SceneObject> Icon_NativeGroup; // everything icon-related
    engine::Ref<engine::SceneObject> Icon_miniAD;      // the small icon layout
    engine::Ref<engine::Image> Icon_miniAdImage;
    engine::Ref<engine::SceneObject> Icon_miniAdCloseBtn;
    engine::Ref<engine::SceneObject> Icon_miniAdCloseIcon;
    engine::Ref<engine::SceneObject> Icon_NativeAd; // the full layout's root
    engine::Ref<engine::SceneObject> Icon_AdImageGroup;
    engine::Ref<engine::Image> Icon_AdImage;
    engine::Ref<engine::SceneObject> Icon_AdTextGroup;
    engine::Ref<engine::SceneObject> Icon_AdSmallGroup;
    engine::Ref<engine::Image> Icon_AdSmallImage;
    engine::Ref<engine::SceneObject> Icon_AdThreeGroup;
    std::vector<engine::Ref<engine::Image>> Icon_AdThreeImages;
    engine::Ref<engine::SceneObject> Icon_AdVideoGroup;
    engine::Ref<engine::Image> Icon_Advideo;
    engine::Ref<engine::SceneObject> Icon_AdCloseBtn;
    engine::Ref<engine::SceneObject> Icon_AdCloseIcon;
    engine::Ref<engine::Text> Icon_AdSourceText;
    engine::Ref<engine::Text> Icon_AdTitle;

    void showNativeAD(const QVRNaviteAdData& data) override;
    void infoNative() override;
    void setIconShow(bool shown); // Icon_NativeGroup shows exactly when `shown`
    void setIconGroupActive(bool active) override { setIconShow(active); }
    void Func() {} // the video player of a video creative is the scene's

    // Anchors `root` at the edge `icon` names, its margins limited to the screen (pixels).
    static void positionAssay(engine::RectLayout& root, const QVRIconAd& icon, engine::Vec2 screen);

protected:
    void onStart() override; // binds the taps
    std::string report(const char* name) const override { return std::string("icon_") + name; }
    void hideAdvertisement() override { setIconShow(false); }

private:
    AdLayoutParts parts();
    void showADMiniImage(const std::string& address);
};
