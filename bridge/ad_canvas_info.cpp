/*
 * Fits the canvas to the screen's orientation at start, then shows the first advertisement of each
 * record it is given. showNativeAD clears the previous content, writes the texts, close area and
 * tap flags, and lets showLayout pick the group; the root is turned on and the show reported only
 * if that succeeds. Hiding is separate: infoNative empties the content, while hideAdvertisement
 * turns the root off.
 */
#include "bridge/ad_canvas_info.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/json_record.h"
#include "engine/input/input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

} // namespace

// Entries match AdLayoutParts by position, so their order must not change.
AdLayoutParts ADCanvasInfo::parts() {
    return {AdImageGroup, AdImage,       AdSmallGroup, AdSmallImage,
            AdThreeGroup, AdThreeImages, AdVideoGroup, Advideo};
}

void ADCanvasInfo::onStart() {
    engine::Vec2 screen{1920, 1080};
    if (const auto* input = engine().module<engine::Input>()) screen = input->screenSize();
    if (auto* canvas = getComponent<engine::Canvas>()) {
        // At 1920 x 1080 the match is 1 against 1024 x 576, at 1080 x 1920 it is 0 against 576 x
        // 1024; a square screen takes the tall case.
        const bool wide = screen.x > screen.y;
        canvas->matchWidthOrHeight = wide ? 1.0f : 0.0f;
        canvas->referenceResolution = wide ? engine::Vec2{1024, 576} : engine::Vec2{576, 1024};
    }
    bindTaps({{&AdBtn, &ADCanvasInfo::clickNativeBtn},
              {&AdCloseBtn, &ADCanvasInfo::clickNativeCloseBg},
              {&AdCloseIcon, &ADCanvasInfo::onNativeClose},
              {&AdTextGroup, &ADCanvasInfo::clickNativeTextGroup}});
}

void ADCanvasInfo::infoNative() {
    clearLayout(parts());
    AdTextGroupBtn = false;
    AdCloseIconBtn = false;
    setText(AdSourceText, "");
    setText(AdBtnText, "");
    setText(AdTitle, "");
}

void ADCanvasInfo::hideAdvertisement() {
    if (engine::SceneObject* root = NativeAd.get()) root->setActive(false);
}

void ADCanvasInfo::showNativeAD(const QVRNaviteAdData& data) {
    infoNative();
    // Logged ahead of the check, so that refused records appear in the log too.
    engine().log().plain(toJson(data).dump() + "=================>>>>>>>>>>>");
    if (data.code != 200 || data.adList.empty()) return;
    const QVRNaviteAdItem& item = data.adList.front();
    setText(AdSourceText, item.source);
    setText(AdBtnText, item.clickBtnTxt);
    setText(AdTitle, item.title);
    engine().log().plain(toJson(data.config).dump() + "============>希纳是");
    setUpCloseArea(AdCloseBtn, data.config);
    // The reset cleared both flags, so a refused record leaves them false and does not inherit the
    // previous record's settings.
    AdTextGroupBtn = data.config.isTextBtn;
    AdCloseIconBtn = data.config.closeBgBtn;
    if (!showLayout(item, parts(), true)) return;
    if (engine::SceneObject* root = NativeAd.get()) root->setActive(true);
    adId = item.adId;
    sendReport("reportAdShow", true);
}

void ADCanvasInfo::Func() {}

REGISTER_COMPONENT(ADCanvasInfo,
                   FIELD(NativeAd),
                   FIELD(AdImageGroup),
                   FIELD(AdImage),
                   FIELD(AdTextGroup),
                   FIELD(AdSmallGroup),
                   FIELD(AdSmallImage),
                   FIELD(AdThreeGroup),
                   FIELD(AdThreeImages),
                   FIELD(AdVideoGroup),
                   FIELD(Advideo),
                   FIELD(AdCloseBtn),
                   FIELD(AdCloseIcon),
                   FIELD(AdBtn),
                   FIELD(AdBtnText),
                   FIELD(AdSourceText),
                   FIELD(AdTitle));
