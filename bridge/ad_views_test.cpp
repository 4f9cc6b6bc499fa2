/*
 * Drives the two advertisement views through the messages the layer would send and checks what
 * they show and report. The fixture builds both views under the receiver and serves three pictures
 * of different widths, so a width tells which picture landed where. push takes effect before it
 * returns, but pictures need settle, which runs frames until the downloads are done. The last two
 * tests do without the fixture: one covers the icon's placement arithmetic, the other the marker
 * and switch components.
 */
#include "bridge/ad_canvas_icon_info.h"
#include "bridge/ad_canvas_info.h"
#include "bridge/ad_show_on_e.h"
#include "bridge/ad_show_switches.h"
#include "bridge/client_ide_message.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "engine/render/picture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::the;
using Sent = std::vector<engine::SentCommand>;
using Reply = testing_support::LoopbackHttpServer::Reply;

// Makes a square opaque picture. Red stays at 255 and the second argument sets green and blue; the
// tests tell the pictures apart by width.
std::string png(int width, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * width * 4), 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i + 1] = rgba[i + 2] = red;
    std::vector<std::uint8_t> bytes = engine::Picture(width, width, rgba).encodePng();
    return {bytes.begin(), bytes.end()};
}

// Both views, as the first scenes carry them, under a receiver, with pictures on a loopback server.
struct AdViews : ::testing::Test {
    // The transport goes in before the views exist, so that it is there for whatever they send at
    // start. After one frame the record and the captured log are cleared, and a test then sees
    // just its own traffic.
    AdViews() {
        layer = &engine::ScriptedTransport::install(*e);
        engine::SceneObject* receiver = e->createObject(ClientIdeMessage::ObjectName);
        receiver->addComponent<ClientIdeMessage>();
        e->scenes().instantiate("UI/Ads/NativeAd", receiver);
        e->scenes().instantiate("UI/Ads/IconAd", receiver);
        // The argument true lets the search find a view whose object is inactive.
        native = e->findComponent<ADCanvasInfo>(true);
        icon = e->findComponent<ADCanvasIconInfo>(true);
        frames(1);
        layer->clear();
        e->log().clearCaptured();
        // The files p1, p2 and p3 are 5, 6 and 7 pixels wide; the expected widths below rest on
        // this.
        for (int i = 1; i <= 3; ++i)
            server.on("/p" + std::to_string(i) + ".png", {200, png(4 + i, 40 * i), {}, false, false});
        // Tighter limits let the oversized and the stalled download fail quickly. The variable is
        // shared by the whole program, so the destructor has to put the usual values back for
        // later tests.
        adPictureLimits = {64 * 1024, 0.5, 5};
    }
    ~AdViews() override { adPictureLimits = {4 * 1024 * 1024, 15, 5}; }

    void frames(int n) { testing_support::runFrames(*e, n); }
    // Frames with real pauses until no picture is on its way.
    void settle() {
        // After 2000 rounds the loop gives up, so a transfer that never ends leads to failed
        // checks instead of a hanging test.
        for (int i = 0; i < 2000 && engine::Downloads::of(*e).running() > 0; ++i) {
            e->frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame runs after the last transfer ends, even if none was under way at the
        // start.
        frames(1);
    }
    // Delivers at once instead of waiting for a frame, so a test can check groups, texts and
    // reports on the next line.
    void push(const char* method, const std::string& json) {
        auto& bridge = engine::NativeBridge::of(*e);
        bridge.post({ClientIdeMessage::ObjectName, method, json});
        bridge.deliver();
    }
    // Builds a reply with one advertisement. The config and icon arguments are pasted in as JSON
    // objects, so they must be valid JSON. An empty list of pictures gives an empty imgUrlList,
    // whereas a list holding one empty string gives one empty address; the layouts are tested with
    // both.
    std::string ad(int creativeType, const std::vector<std::string>& pictures,
                   const std::string& config = "{}", const std::string& iconRecord = "{}", int code = 200) {
        std::string list;
        for (const std::string& p : pictures)
            list += (list.empty() ? "\"" : ",\"") + p + "\"";
        return R"({"code": )" + std::to_string(code) +
               R"(, "adList": [{"adId": "ad-7", "title": "Rooftop Racer",
                "source": "Studio Ads", "clickBtnTxt": "Install", "creativeType": )" +
               std::to_string(creativeType) + R"(, "imgUrlList": [)" + list + R"(]}], "config": )" + config +
               R"(, "icon": )" + iconRecord + "}";
    }
    std::string url(int n) { return server.address("/p" + std::to_string(n) + ".png"); }
    // Returns 0 when the image shows no picture, which serves as the sign of a cleared or failed
    // one.
    static int pictureWidth(const engine::Ref<engine::Image>& image) {
        std::shared_ptr<engine::Picture> p = the(image).shownPicture();
        return p ? p->width() : 0;
    }
    // Looks at the parents too: a group left active under a hidden root counts as not shown.
    static bool shown(const engine::Ref<engine::SceneObject>& o) { return the(o).activeInHierarchy(); }
    int errorLines() const {
        int n = 0;
        for (const auto& line : e->log().captured())
            n += line.level == engine::Log::Level::Error;
        return n;
    }

    // Declared before the engine and so destroyed after it: a download still under way at the end
    // of a test does not lose its server first.
    testing_support::LoopbackHttpServer server;
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    engine::ScriptedTransport* layer = nullptr;
    ADCanvasInfo* native = nullptr;
    ADCanvasIconInfo* icon = nullptr;
};

TEST_F(AdViews, ABigImageAdvertisementShowsItsPictureAndReportsShowClicksAndClose) {
    push("callNaviteData", ad(104, {url(1)}, R"({"closeBgBtn": false, "isTextBtn": true, "closeBtnWidth": 80,
         "closeBtnHeight": 60, "closePosX": -10, "closePosY": 12, "isTest": true})"));
    // Type 104 selects the big image, so its group is on and the video group off.
    EXPECT_TRUE(shown(native->NativeAd));
    EXPECT_TRUE(shown(native->AdImageGroup));
    EXPECT_FALSE(shown(native->AdVideoGroup));
    EXPECT_EQ(the(native->AdTitle).text, "Rooftop Racer");
    EXPECT_EQ(the(native->AdSourceText).text, "Studio Ads");
    EXPECT_EQ(the(native->AdBtnText).text, "Install");
    auto& closeArea = the(the(native->AdCloseBtn).getComponent<engine::RectLayout>());
    EXPECT_EQ(closeArea.size, engine::Vec2(80, 60));
    EXPECT_EQ(closeArea.position, engine::Vec2(-10, -12)); // positive moves down
    EXPECT_EQ(the(the(native->AdCloseBtn).getComponent<engine::Image>()).color, (engine::Color{0, 1, 1, 1}));
    // The show report is out before settle runs, so it does not wait for the picture.
    EXPECT_EQ(layer->sent(), (Sent{{"reportAdShow", "ad-7"}}));
    settle();
    EXPECT_EQ(pictureWidth(native->AdImage), 5);

    layer->clear();
    native->clickNativeCloseBg(); // closeBgBtn false: only logged
    native->clickNativeTextGroup();
    native->clickNativeBtn();
    native->onNativeDownload();
    native->onNativeClose();
    // Five calls give four reports, because the tap on the close area adds none. The text tap
    // counts as a click through isTextBtn, so the click report appears twice.
    EXPECT_EQ(layer->sent(), (Sent{{"reportAdClick", "ad-7"},
                                   {"reportAdClick", "ad-7"},
                                   {"startDownload", "ad-7"},
                                   {"reportAdclose", "ad-7"}}));
    EXPECT_TRUE(e->log().contains("点击关闭"));
    EXPECT_FALSE(shown(native->NativeAd));
    // Closing also clears the image, so the next advertisement does not start with the old
    // picture.
    EXPECT_EQ(pictureWidth(native->AdImage), 0);
    EXPECT_EQ(native->adId, "ad-7"); // kept after closing

    // The layer closes it: no report.
    push("callNaviteData", ad(5, {}));
    // Drops the show report of the text-only advertisement, so that the empty record below speaks
    // for the closing alone.
    layer->clear();
    push("hideNavite", "");
    EXPECT_FALSE(shown(native->NativeAd));
    EXPECT_TRUE(layer->sent().empty());
}

// The rows set an empty address against no address at all: 104 with an empty address and 6 or 8
// with none are refused, while 107 is shown even with an empty one. Types 5 and 42 have no case of
// their own and show the texts without any group.
TEST_F(AdViews, TheCreativeTypePicksTheLayoutAndAMissingPictureShowsNothing) {
    struct Case {
        int type;
        std::vector<std::string> pictures;
        bool shown;
        engine::Ref<engine::SceneObject> ADCanvasInfo::*group; // null: text only
    } cases[] = {
        {2, {"p1"}, true, &ADCanvasInfo::AdImageGroup},
        {104, {""}, false, nullptr},
        {109, {"p2"}, true, &ADCanvasInfo::AdVideoGroup},
        {6, {}, false, nullptr},
        {107, {""}, true, &ADCanvasInfo::AdSmallGroup},
        {8, {}, false, nullptr},
        {5, {}, true, nullptr},
        {42, {"p1"}, true, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> addresses;
        // The table holds short names because the addresses come from the fixture's running
        // server; an empty name stays an empty address.
        for (const std::string& p : c.pictures)
            addresses.push_back(p.empty() ? "" : url(p == "p1" ? 1 : 2));
        layer->clear();
        push("callNaviteData", ad(c.type, addresses));
        EXPECT_EQ(shown(native->NativeAd), c.shown) << c.type;
        // An advertisement that is not shown must not be reported as shown either.
        EXPECT_EQ(layer->sent().size(), c.shown ? 1u : 0u) << c.type;
        // Checks all four groups in each row, so a layout that switches on a second group fails
        // too. For a text-only row the pointer is null and every group must be hidden.
        for (auto group : {&ADCanvasInfo::AdImageGroup, &ADCanvasInfo::AdVideoGroup,
                           &ADCanvasInfo::AdSmallGroup, &ADCanvasInfo::AdThreeGroup})
            EXPECT_EQ(shown(native->*group), c.shown && group == c.group) << c.type;
        // Hides the view again, so the next row cannot pass on what this one left visible.
        native->onCallNativeClose();
    }
    layer->clear();
    push("callNaviteData", ad(4, {url(1)}, "{}", "{}", 500)); // not a success: nothing at all
    EXPECT_FALSE(shown(native->NativeAd));
    EXPECT_TRUE(layer->sent().empty());
    // Lets the downloads started by the rows finish before the fixture is taken down.
    settle();
}

TEST_F(AdViews, ThreeImagesFillTheGroupAndEverySlotButTheIconViewOnlyItsFirst) {
    push("callNaviteData", ad(108, {url(1), url(2), url(3)}));
    push("callIconNaviteData", ad(8, {url(1), url(2), url(3)}));
    settle();
    // The native view also puts the first picture, 5 wide, into the group's own image.
    EXPECT_EQ(the(the(native->AdThreeGroup).getComponent<engine::Image>()).shownPicture()->width(), 5);
    std::vector<int> slots, iconSlots;
    for (const auto& slot : native->AdThreeImages)
        slots.push_back(pictureWidth(slot));
    for (const auto& slot : icon->Icon_AdThreeImages)
        iconSlots.push_back(pictureWidth(slot));
    // The native view spreads the three addresses over its slots in order; the icon view fills the
    // first and leaves two empty.
    EXPECT_EQ(slots, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(iconSlots, (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"reportAdShow", "icon_reportAdShow"}));
}

TEST_F(AdViews, AFailedDownloadLeavesTheViewWithoutItsPictureAndLogsOneLine) {
    // 100 KiB is over the fixture's cap of 64 KiB.
    server.on("/big", {200, std::string(100 * 1024, 'x'), {}, false, false});
    server.on("/stall", {200, "", {}, true, false});
    // A web address that redirects to a local file must fail like any other bad download.
    server.on("/to-file", {302, "", {{"Location", "file:///etc/hostname"}}, false, false});
    // The transfer itself succeeds here, so the failure has to come from decoding.
    server.on("/text", {200, "<html>not a picture</html>", {}, false, false});
    // No reply is set up for "/missing", which makes it the case of an unknown address.
    for (const char* path : {"/missing", "/big", "/stall", "/to-file", "/text"}) {
        // Clearing for each path makes the count of error lines below apply to that path alone.
        e->log().clearCaptured();
        const std::string address = server.address(path);
        push("callNaviteData", ad(4, {address}));
        settle();
        EXPECT_TRUE(shown(native->NativeAd)) << path; // the advertisement stays
        EXPECT_EQ(pictureWidth(native->AdImage), 0) << path;
        EXPECT_EQ(errorLines(), 1) << path;
        EXPECT_TRUE(e->log().contains(address)) << path;
    }
}

TEST_F(AdViews, TheIconViewPlacesItsLayoutAtTheNamedEdgeAndReportsWithItsPrefix) {
    push("callIconNaviteData",
         ad(3, {url(1)}, R"({"closeBgBtn": true})",
            R"({"type": 2, "horizontal": "right", "horizontal_num": 20, "vertical": "top",
                                      "vertical_num": 30})"));
    EXPECT_TRUE(shown(icon->Icon_NativeGroup));
    EXPECT_TRUE(shown(icon->Icon_miniAD));
    // Icon type 2 takes the small layout, and the larger one must stay hidden.
    EXPECT_FALSE(shown(icon->Icon_NativeAd));
    auto& mini = the(the(icon->Icon_miniAD).getComponent<engine::RectLayout>());
    EXPECT_EQ(mini.anchorMin, engine::Vec2(1, 1));
    // The right and top edges turn the offsets negative, back into the screen: -(90 + 20) is -110
    // and -(90 + 30) is -120.
    EXPECT_EQ(mini.position, engine::Vec2(-(90 + 20), -(90 + 30)));
    settle();
    EXPECT_EQ(pictureWidth(icon->Icon_miniAdImage), 5); // no icon address: the first picture
    icon->clickNativeCloseBg();                         // closeBgBtn: a click
    icon->onNativeClose();
    // The icon view sends the same report names with "icon_" in front, and the tap on the close
    // area counts as a click because closeBgBtn is true.
    EXPECT_EQ(layer->sent(), (Sent{{"icon_reportAdShow", "ad-7"},
                                   {"icon_reportAdClick", "ad-7"},
                                   {"icon_reportAdclose", "ad-7"}}));
    EXPECT_FALSE(shown(icon->Icon_NativeGroup));
    // The message carries text: "true" brings back even a group the player has closed, and "yes"
    // hides it.
    push("IconSetActive", "true");
    EXPECT_TRUE(shown(icon->Icon_NativeGroup));
    push("IconSetActive", "yes");
    EXPECT_FALSE(shown(icon->Icon_NativeGroup));
}

// The layout is 200 by 100, so its halves are 100 and 50. Right with margin 20 gives -(100 + 20) =
// -120, and bottom with 7 gives 50 + 7 = 57. In the middle the margin is used as it is, -30. An
// empty name means centred on that axis. The limits are 1280 - 100 = 1180 across and 1080 - 50 =
// 1030 down, with the sign kept.
TEST(IconPlacement, AnchorsAndMarginsFollowTheRecordWithinTheScreen) {
    auto e = testing_support::makeTestEngine();
    auto* root = e->createObject("Root")->addComponent<engine::RectLayout>();
    root->size = {200, 100};
    struct Case {
        const char* horizontal;
        const char* vertical;
        int h, v;
        engine::Vec2 anchor, offset;
    } cases[] = {
        {"right", "", 20, 0, {1, 0.5f}, {-120, 0}},
        {"left", "bottom", 5, 7, {0, 0}, {105, 57}},
        {"middle", "top", -30, 10, {0.5f, 1}, {-30, -60}},
        {"left", "", 5000, 0, {0, 0.5f}, {1180, 0}},     // limited to the screen width less half
        {"", "bottom", 0, -9000, {0.5f, 0}, {0, -1030}}, // a negative margin limited too
    };
    for (const Case& c : cases) {
        QVRIconAd record{0, c.horizontal, c.vertical, c.h, c.v};
        // The screen size is passed in, so the arithmetic can be tested without a window.
        ADCanvasIconInfo::positionAssay(*root, record, {1280, 1080});
        EXPECT_EQ(root->anchorMin, c.anchor) << c.horizontal << c.vertical;
        // Both anchors must be the same point, so that the layout keeps its size instead of
        // stretching with its parent.
        EXPECT_EQ(root->anchorMax, c.anchor);
        EXPECT_EQ(root->position, c.offset) << c.horizontal << c.vertical << c.h;
    }
}

TEST(PlacementMarkers, NamedObjectsSendTheirPlacementsAndChannelSwitchesActOnEveryEntranceOfTheirKind) {
    auto e = testing_support::makeTestEngine();
    auto& layer = engine::ScriptedTransport::install(*e);
    e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    // Whenever onChannelInfo is sent, the transport answers with this record, so no reply has to
    // be pushed by hand.
    layer.answer("onChannelInfo",
                 {ClientIdeMessage::ObjectName, "callChannel", R"({"channelName": "oppo_rpk"})"});
    engine::SceneObject* cover = e->createObject("Canvas1111");
    cover->addComponent<AdShowOnE>();
    engine::SceneObject* win = e->createObject("YouWin");
    // Made inactive before the marker is added, so that switching it on later is the moment that
    // sends the placement.
    win->setActive(false);
    win->addComponent<AdShowOnE>();
    engine::SceneObject* turnA = e->createObject("TurnA");
    turnA->addComponent<AdShowTurn>();
    engine::SceneObject* turnB = e->createObject("TurnB");
    turnB->setActive(false);
    turnB->addComponent<AdShowTurn>();
    // The frames leave time for the switches to start, ask for the record and act on the answer.
    testing_support::runFrames(*e, 2);
    EXPECT_FALSE(turnA->activeSelf()); // oppo: every wheel entrance hidden
    EXPECT_FALSE(turnB->activeSelf());
    // Drops what was sent during start-up, leaving the two changes below as the only source of
    // commands.
    layer.clear();
    cover->setActive(false);
    win->setActive(true);
    // Disabling the cover sends placement 144 and then an operation request with 3; enabling
    // "YouWin" sends 103, the win placement, under its "Test" name.
    EXPECT_EQ(layer.sent(),
              (Sent{{"ADShowNative", "144"}, {"onReqOperate", "3"}, {"TestADShowNative", "103"}}));
}

} // namespace
