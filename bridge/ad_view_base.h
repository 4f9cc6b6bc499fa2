#pragma once
// What the native and the icon advertisement views share: the layout chosen by the
// advertisement's creative type, pictures downloaded by address into images, the close area
// set up from the record's config, and the player's click, download and close reports (the
// icon view's carry the prefix "icon_").

#include "bridge/native_views.h"
#include "bridge/qvr_ad_data.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/platform/downloads.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The layouts a native advertisement can take, by its creativeType.
enum class AdLayout { BigImage, Video, SmallImage, ThreeImages, TextOnly };
AdLayout adLayoutFor(std::int32_t creativeType);

// What an advertisement picture download may take: a cap well above any creative, and a time
// limit. Both views use it.
inline engine::DownloadLimits adPictureLimits{4 * 1024 * 1024, 15, 5};

// One view's layout groups and images, by reference to its fields.
struct AdLayoutParts {
    engine::Ref<engine::SceneObject>& imageGroup;
    engine::Ref<engine::Image>& image;
    engine::Ref<engine::SceneObject>& smallGroup;
    engine::Ref<engine::Image>& smallImage;
    engine::Ref<engine::SceneObject>& threeGroup;
    std::vector<engine::Ref<engine::Image>>& threeImages;
    engine::Ref<engine::SceneObject>& videoGroup;
    engine::Ref<engine::Image>& video;
};

template <class View>
class AdViewBase : public View {
public:
    bool AdTextGroupBtn = false; // text taps count as clicks
    bool AdCloseIconBtn = false; // close-area taps count as clicks
    std::string adId;            // the advertisement on screen; kept after closing

    void clickNativeBtn();             // the action button: a click report
    void clickNativeCloseBg();         // the close area: a click where the config says so
    void clickNativeTextGroup();       // the text group: a click where the config says so
    void onNativeDownload();           // the download button: a download report
    void onNativeClose();              // the close button: hides, resets and reports the close
    void onCallNativeClose() override; // the layer closes it: no report

    virtual void infoNative() = 0; // every layout hidden, texts and images cleared

protected:
    // The report names: "reportAdShow"... with the view's prefix.
    virtual std::string report(const char* name) const = 0;
    virtual void hideAdvertisement() = 0; // the root the close operations hide
    virtual bool logsDownloads() const { return false; }

    // Starts fetching `address` into `image`; a failure leaves the image empty and logs one line.
    void DonwoladPic(const std::string& address, const engine::Ref<engine::Image>& image);
    // Sizes, places and colours a close area from the record's config (visible only in a test layout).
    void setUpCloseArea(const engine::Ref<engine::SceneObject>& area, const QVRADConfig& config);
    // Shows the layout of `item`'s creative type with its pictures; false, showing nothing, when
    // the layout lacks the picture it needs. `threeAll`: every address of a three-image
    // advertisement fills a slot, else the first only.
    bool showLayout(const QVRNaviteAdItem& item, AdLayoutParts parts, bool threeAll);
    // The view's buttons call their handlers: (object carrying a Button, handler) pairs.
    void
    bindTaps(std::initializer_list<std::pair<const engine::Ref<engine::SceneObject>*, void (AdViewBase::*)()>>
                 taps);
    void sendReport(const char* name, bool evenWithoutId = false);

    static void clearLayout(AdLayoutParts parts);

private:
    std::vector<engine::Subscription> taps_;
};

extern template class AdViewBase<NativeAdCanvas>;
extern template class AdViewBase<NativeIconCanvas>;
