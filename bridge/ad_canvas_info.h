#pragma once
// The native advertisement view: shows the first advertisement the publisher layer pushes, in
// the layout its creative type picks, with its source, title and action caption, and reports
// its show, the player's clicks, downloads and closing.

#include "bridge/ad_view_base.h"

class ADCanvasInfo : public AdViewBase<NativeAdCanvas> {
public:
    engine::Ref<engine::SceneObject> NativeAd;     // the advertisement's root
    engine::Ref<engine::SceneObject> AdImageGroup; // big image layout
    engine::Ref<engine::Image> AdImage;
    engine::Ref<engine::SceneObject> AdTextGroup;  // the text group (taps may count as clicks)
    engine::Ref<engine::SceneObject> AdSmallGroup; // small image layout
    engine::Ref<engine::Image> AdSmallImage;
    engine::Ref<engine::SceneObject> AdThreeGroup; // three-image layout; its own image takes the first
    std::vector<engine::Ref<engine::Image>> AdThreeImages;
    engine::Ref<engine::SceneObject> AdVideoGroup; // video layout: its cover image
    engine::Ref<engine::Image> Advideo;
    engine::Ref<engine::SceneObject> AdCloseBtn;  // the close area
    engine::Ref<engine::SceneObject> AdCloseIcon; // its icon: the close button
    engine::Ref<engine::SceneObject> AdBtn;       // the action button
    engine::Ref<engine::Text> AdBtnText;
    engine::Ref<engine::Text> AdSourceText;
    engine::Ref<engine::Text> AdTitle;

    void showNativeAD(const QVRNaviteAdData& data) override;
    void infoNative() override;
    void Func(); // the video player of a video creative is the scene's: nothing plays here

protected:
    void onStart() override; // the canvas scales by the screen's longer side
    std::string report(const char* name) const override { return name; }
    void hideAdvertisement() override;
    bool logsDownloads() const override { return true; }

private:
    AdLayoutParts parts();
};
