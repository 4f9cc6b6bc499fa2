/*
 * Shows an icon advertisement as either a mini picture or a full layout, set against the screen
 * edge its record names. showNativeAD resets everything through infoNative, fills the texts,
 * places both roots, then lets the icon type choose which one to turn on. The group around them,
 * the stored adId and the show report come last, after a layout has been accepted. Taps on both
 * layouts lead to the same handlers, bound once in onStart.
 */
#include "bridge/ad_canvas_icon_info.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"

namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// One axis of the placement: the anchor and the offset for a side ("left"/"bottom" is `low`),
// the offset then kept within `limit` either way.
void placeAxis(const std::string& side, const char* low, const char* high, float half, float margin,
               float limit, float& anchor, float& offset) {
    // The offset runs from the anchored edge inward: with half 100 and margin 50 it is 150 from
    // the low side and -150 from the high side.
    if (side == low) {
        anchor = 0;
        offset = half + margin;
    } else if (side == high) {
        anchor = 1;
        offset = -(half + margin);
    } else {
        // Any other side name centres the axis, and the margin becomes a signed shift from the
        // middle, without the half size.
        anchor = 0.5f;
        offset = margin;
    }
    // A 200-wide root on a 1920 screen has limit 1820, so 2000 becomes 1820 and -2000 becomes
    // -1820.
    if (offset > 0 && offset > limit) offset = limit;
    if (offset <= 0 && offset < -limit) offset = -limit;
}

} // namespace

// The list is positional: each group is followed by its image or images, in the order big, small,
// three, video, and swapping entries would send a picture to the wrong layout.
AdLayoutParts ADCanvasIconInfo::parts() {
    return {Icon_AdImageGroup, Icon_AdImage,       Icon_AdSmallGroup, Icon_AdSmallImage,
            Icon_AdThreeGroup, Icon_AdThreeImages, Icon_AdVideoGroup, Icon_Advideo};
}

void ADCanvasIconInfo::onStart() {
    bindTaps({{&Icon_NativeAd, &ADCanvasIconInfo::clickNativeBtn},
              {&Icon_miniAD, &ADCanvasIconInfo::clickNativeBtn},
              {&Icon_AdCloseBtn, &ADCanvasIconInfo::clickNativeCloseBg},
              {&Icon_miniAdCloseBtn, &ADCanvasIconInfo::clickNativeCloseBg},
              {&Icon_AdCloseIcon, &ADCanvasIconInfo::onNativeClose},
              {&Icon_miniAdCloseIcon, &ADCanvasIconInfo::onNativeClose},
              {&Icon_AdTextGroup, &ADCanvasIconInfo::clickNativeTextGroup}});
}

void ADCanvasIconInfo::infoNative() {
    setActive(Icon_miniAD, false);
    // The mini image is not among parts(), so clearLayout is not given it and it is emptied here.
    if (engine::Image* mini = Icon_miniAdImage.get()) {
        mini->setPicture(nullptr);
        mini->picture = {};
    }
    setActive(Icon_NativeAd, false);
    clearLayout(parts());
    AdTextGroupBtn = false;
    AdCloseIconBtn = false;
    setText(Icon_AdSourceText, "");
    setText(Icon_AdTitle, "");
}

void ADCanvasIconInfo::setIconShow(bool shown) {
    setActive(Icon_NativeGroup, shown);
}

void ADCanvasIconInfo::positionAssay(engine::RectLayout& root, const QVRIconAd& icon, engine::Vec2 screen) {
    const engine::Vec2 half = root.size * 0.5f;
    engine::Vec2 anchor, offset;
    placeAxis(icon.horizontal, "left", "right", half.x, static_cast<float>(icon.horizontal_num),
              screen.x - half.x, anchor.x, offset.x);
    placeAxis(icon.vertical, "bottom", "top", half.y, static_cast<float>(icon.vertical_num),
              screen.y - half.y, anchor.y, offset.y);
    // One point for both anchors makes the position an offset from that point.
    root.anchorMin = anchor;
    root.anchorMax = anchor;
    root.position = offset;
}

void ADCanvasIconInfo::showADMiniImage(const std::string& address) {
    if (!address.empty()) DonwoladPic(address, Icon_miniAdImage);
}

void ADCanvasIconInfo::showNativeAD(const QVRNaviteAdData& data) {
    infoNative();
    // The reset has already run, so a refused or empty record leaves both layouts hidden; the test
    // must also come before front(), which needs a non-empty list.
    if (data.code != 200 || data.adList.empty()) return;
    const QVRNaviteAdItem& item = data.adList.front();
    setText(Icon_AdSourceText, item.source);
    setText(Icon_AdTitle, item.title);
    engine::Vec2 screen{1920, 1080};
    if (const auto* input = engine().module<engine::Input>()) screen = input->screenSize();
    for (const engine::Ref<engine::SceneObject>* root : {&Icon_NativeAd, &Icon_miniAD})
        if (engine::SceneObject* o = root->get())
            if (auto* rect = o->getComponent<engine::RectLayout>()) positionAssay(*rect, data.icon, screen);
    engine().log().plain(toJson(data.icon).dump());
    AdTextGroupBtn = data.config.isTextBtn;
    AdCloseIconBtn = data.config.closeBgBtn;
    if (data.icon.type == 2) {
        setUpCloseArea(Icon_miniAdCloseBtn, data.config);
        // The item's own icon is preferred, then its first listed image; with neither, the empty
        // address starts no download and the mini image stays cleared.
        showADMiniImage(!item.icon.empty()        ? item.icon
                        : item.imgUrlList.empty() ? ""
                                                  : item.imgUrlList.front());
        setActive(Icon_miniAD, true);
    } else {
        setUpCloseArea(Icon_AdCloseBtn, data.config);
        // A creative that showLayout refuses ends here, before the group is turned on or a show is
        // reported.
        if (!showLayout(item, parts(), false)) return;
        setActive(Icon_NativeAd, true);
    }
    setIconShow(true);
    adId = item.adId;
    sendReport("reportAdShow", true);
}

REGISTER_COMPONENT(ADCanvasIconInfo,
                   FIELD(Icon_NativeGroup),
                   FIELD(Icon_miniAD),
                   FIELD(Icon_miniAdImage),
                   FIELD(Icon_miniAdCloseBtn),
                   FIELD(Icon_miniAdCloseIcon),
                   FIELD(Icon_NativeAd),
                   FIELD(Icon_AdImageGroup),
                   FIELD(Icon_AdImage),
                   FIELD(Icon_AdTextGroup),
                   FIELD(Icon_AdSmallGroup),
                   FIELD(Icon_AdSmallImage),
                   FIELD(Icon_AdThreeGroup),
                   FIELD(Icon_AdThreeImages),
                   FIELD(Icon_AdVideoGroup),
                   FIELD(Icon_Advideo),
                   FIELD(Icon_AdCloseBtn),
                   FIELD(Icon_AdCloseIcon),
                   FIELD(Icon_AdSourceText),
                   FIELD(Icon_AdTitle));
