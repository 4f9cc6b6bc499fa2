/*
 * Carries the behaviour of two advertisement views as a template over their view classes. A
 * derived view hands in references to its own groups and images; showLayout picks the group by
 * creative type, starts the downloads and switches the group on at once, so the pictures turn up
 * later. Taps end in sendReport, which sends adId under the view's own report name. Closing hides
 * the root and resets the view through two virtual calls.
 */
#include "bridge/ad_view_base.h"

#include "bridge/client_ide_system.h"
#include "engine/core/engine.h"
#include "engine/platform/downloads.h"
#include "engine/render/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"

// A code above 100 here shares its layout with the code 100 lower: 4 and 104 both give the big
// image, 9 and 109 the video. A code without a case, such as 5 or 42, falls back to text only,
// which needs no picture.
AdLayout adLayoutFor(std::int32_t creativeType) {
    switch (creativeType) {
    case 2:
    case 3:
    case 4:
    case 102:
    case 103:
    case 104:
        return AdLayout::BigImage;
    case 6:
    case 9:
    case 106:
    case 109:
        return AdLayout::Video;
    case 7:
    case 107:
        return AdLayout::SmallImage;
    case 8:
    case 108:
        return AdLayout::ThreeImages;
    default:
        return AdLayout::TextOnly;
    }
}

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// Resets both the picture handed over by setPicture and the separate picture field; a finished
// download sets the first of these.
void clearImage(const engine::Ref<engine::Image>& image) {
    if (engine::Image* i = image.get()) {
        i->setPicture(nullptr);
        i->picture = {};
    }
}

} // namespace

// The parts are copied, but their members are references, so the calls act on the view's own
// fields. Being static, it takes everything it touches from the argument.
template <class View>
void AdViewBase<View>::clearLayout(AdLayoutParts parts) {
    setActive(parts.imageGroup, false);
    setActive(parts.smallGroup, false);
    setActive(parts.threeGroup, false);
    setActive(parts.videoGroup, false);
    clearImage(parts.video);
    clearImage(parts.image);
    clearImage(parts.smallImage);
    for (const auto& slot : parts.threeImages)
        clearImage(slot);
}

template <class View>
void AdViewBase<View>::sendReport(const char* name, bool evenWithoutId) {
    // Without an advertisement id a click or download report is dropped. Closing passes true and
    // is reported even then, with an empty id.
    if (adId.empty() && !evenWithoutId) return;
    ClientIdeSystem::Control(report(name), std::string_view(adId));
}

template <class View>
void AdViewBase<View>::clickNativeBtn() {
    this->engine().log().plain("点击广告");
    sendReport("reportAdClick");
}

// The tap is logged in either case; where it counts as a click, it goes through the action
// button's handler and sends the same report.
template <class View>
void AdViewBase<View>::clickNativeCloseBg() {
    this->engine().log().plain("点击关闭");
    if (AdCloseIconBtn) clickNativeBtn();
}

template <class View>
void AdViewBase<View>::clickNativeTextGroup() {
    this->engine().log().plain("点击文字");
    if (AdTextGroupBtn) clickNativeBtn();
}

template <class View>
void AdViewBase<View>::onNativeDownload() {
    this->engine().log().plain("点击下载按钮");
    sendReport("startDownload");
}

template <class View>
void AdViewBase<View>::onNativeClose() {
    this->engine().log().plain("关闭广告");
    hideAdvertisement();
    infoNative();
    // The report comes after the reset and reads adId at that point, so infoNative must leave adId
    // alone.
    sendReport("reportAdclose", true);
}

template <class View>
void AdViewBase<View>::onCallNativeClose() {
    hideAdvertisement();
    infoNative();
}

// The completion callback captures the image reference, the address and the log flag by value and
// not this, so it does not need the view to be alive when the download ends. For the same reason
// it fetches the log from the current engine.
template <class View>
void AdViewBase<View>::DonwoladPic(const std::string& address, const engine::Ref<engine::Image>& image) {
    engine::Engine& e = this->engine();
    const bool verbose = logsDownloads();
    if (verbose) {
        e.log().plain("开始加载图片" + address);
        e.log().plain("请求中");
    }
    engine::Downloads::of(e).fetch(
        address,
        [image, address, verbose](engine::DownloadResult result) {
            engine::Log& log = engine::Engine::current().log();
            std::string error = result.error;
            std::shared_ptr<engine::Picture> picture;
            // The error text is passed on to decode, so a failed transfer and a body that is no
            // picture end in the same single log line below.
            if (result.ok) picture = engine::Picture::decode(result.body, error);
            if (verbose) log.plain("True请求完毕");
            if (!picture) {
                // The advertisement stays on screen without this picture.
                log.fail("{} {}-----------------", address, error);
                return;
            }
            // The reference is resolved again on arrival, since the image may have been destroyed
            // meanwhile.
            if (engine::Image* target = image.get()) target->setPicture(std::move(picture));
            if (verbose) log.plain("图片加载完成");
        },
        adPictureLimits);
}

template <class View>
void AdViewBase<View>::setUpCloseArea(const engine::Ref<engine::SceneObject>& area,
                                      const QVRADConfig& config) {
    engine::SceneObject* o = area.get();
    if (!o) return;
    if (auto* rect = o->getComponent<engine::RectLayout>()) {
        rect->size = {static_cast<float>(config.closeBtnWidth), static_cast<float>(config.closeBtnHeight)};
        // The record counts downwards as positive while the layout counts upwards, so closePosY 12
        // becomes -12; closePosX keeps its sign.
        rect->position = {static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)};
    }
    // The layer's colour (0, 255, 34) is on a 0-255 scale given to a 0-1 one: a test layout shows
    // an opaque cyan area, a normal one an invisible area that still takes taps.
    if (auto* image = o->getComponent<engine::Image>()) image->color = {0, 1, 1, config.isTest ? 1.0f : 0.0f};
}

// The checks that return false come before any download or group change, so a refused
// advertisement leaves the view as it was.
template <class View>
bool AdViewBase<View>::showLayout(const QVRNaviteAdItem& item, AdLayoutParts parts, bool threeAll) {
    const std::string first = item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
    switch (adLayoutFor(item.creativeType)) {
    case AdLayout::BigImage:
        if (first.empty()) return false;
        DonwoladPic(first, parts.image);
        setActive(parts.imageGroup, true);
        return true;
    case AdLayout::Video:
        if (first.empty()) return false;
        DonwoladPic(first, parts.video);
        setActive(parts.videoGroup, true);
        return true;
    case AdLayout::SmallImage:
        // Unlike the big image and the video, the small layout is shown even without an address;
        // just the download is skipped.
        if (!first.empty()) {
            if (logsDownloads()) this->engine().log().plain("加载小图");
            DonwoladPic(first, parts.smallImage);
        }
        setActive(parts.smallGroup, true);
        return true;
    case AdLayout::ThreeImages: {
        if (item.imgUrlList.empty()) return false;
        // With three addresses and threeAll false, count is 1 and one slot is filled. With five
        // addresses, threeAll true and three slots, the loop stops after the third and the line
        // below logs 5 and 3.
        const std::size_t count = threeAll ? item.imgUrlList.size() : 1;
        if (threeAll)
            if (engine::SceneObject* group = parts.threeGroup.get())
                if (group->getComponent<engine::Image>())
                    DonwoladPic(first, engine::Ref<engine::Image>(group->getComponent<engine::Image>()));
        // More addresses than slots: the extra ones are left out.
        for (std::size_t i = 0; i < count && i < parts.threeImages.size(); ++i)
            DonwoladPic(item.imgUrlList[i], parts.threeImages[i]);
        if (count > parts.threeImages.size())
            this->engine().log().fail("三图广告有 {} 张图, 只有 {} 个位置", count, parts.threeImages.size());
        setActive(parts.threeGroup, true);
        return true;
    }
    case AdLayout::TextOnly:
        return true;
    }
    return true;
}

// Objects that are unset or carry no Button are passed over. Subscriptions are added to those
// already held, so binding the same object twice would run its handler twice per tap.
template <class View>
void AdViewBase<View>::bindTaps(
    std::initializer_list<std::pair<const engine::Ref<engine::SceneObject>*, void (AdViewBase::*)()>> taps) {
    for (const auto& [object, handler] : taps) {
        engine::SceneObject* o = object->get();
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The init-capture copies the member pointer: capturing a structured binding by name is
        // not allowed before C++20.
        taps_.push_back(button->onClick.listen([this, handler = handler] { (this->*handler)(); }));
    }
}

// The template bodies live in this source file, so other files can link just these two
// instantiations. A further view class needs its own line here and an extern declaration in the
// header.
template class AdViewBase<NativeAdCanvas>;
template class AdViewBase<NativeIconCanvas>;
