// Both advertisement views over a plain backdrop, their pictures served from the loopback
// address, saved under the build tree (screenshots/ads/) for people to look at and checked
// loosely: each picture lands where its layout puts it.
#include "bridge/ad_canvas_icon_info.h"
#include "bridge/ad_canvas_info.h"
#include "bridge/client_ide_message.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/downloads.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/render_test_support.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Makes a one-colour picture as PNG bytes. Channels are scaled to 255 and cut down to whole
// numbers, so 0.9 becomes 229; the alpha of the argument is ignored and every pixel is opaque.
std::string flatPng(int width, int height, engine::Color colour) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
                     static_cast<std::uint8_t>(colour.b * 255), 255});
    std::vector<std::uint8_t> bytes = engine::Picture(width, height, rgba).encodePng();
    return {bytes.begin(), bytes.end()};
}

// Runs the whole path, from a bridge message through download and decoding to drawn pixels, in a
// window that is never shown.
TEST(AdViewScreenshots, TheNativeCardAndTheIconShowTheirPictures) {
    testing_support::LoopbackHttpServer server;
    server.on("/banner.png", {200, flatPng(64, 24, {0.9f, 0.2f, 0.1f, 1}), {}, false, false});
    server.on("/icon.png", {200, flatPng(16, 16, {0.1f, 0.3f, 0.95f, 1}), {}, false, false});
    auto e = testing_support::makeTestEngine();
    engine::WindowOptions options;
    options.visible = false;
    auto& window = e->addModule<engine::Window>(*e, options);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    e->addModule<engine::WidgetRenderer>(*e, window);
    // Commands the views send go to this scripted transport, so no real publisher layer is needed.
    engine::ScriptedTransport::install(*e);
    // Bridge messages are addressed by object name, so the receiver must carry exactly this one.
    engine::SceneObject* receiver = e->createObject(ClientIdeMessage::ObjectName);
    receiver->addComponent<ClientIdeMessage>();
    e->scenes().instantiate("UI/Ads/NativeAd", receiver);
    engine::SceneObject* iconCanvas = e->scenes().instantiate("UI/Ads/IconAd", receiver);
    ASSERT_TRUE(iconCanvas);
    // One frame passes before the messages are posted, so that the new objects are up and running.
    e->frame(1.0 / 60.0);
    iconCanvas->setActive(true); // no channel reply here: shown as a channel with icons would

    auto& bridge = engine::NativeBridge::of(*e);
    bridge.post({ClientIdeMessage::ObjectName, "callNaviteData",
                 R"({"code": 200, "adList": [{"adId": "n", "title": "Rooftop Racer", "source": "Studio Ads",
                     "clickBtnTxt": "Install", "creativeType": 4, "imgUrlList": [")" +
                     server.address("/banner.png") +
                     R"("]}], "config": {"closeBtnWidth": 60, "closeBtnHeight": 60,
                     "closePosX": -26, "closePosY": 26}})"});
    // The record has no imgUrlList; the picture comes from its "icon" address.
    bridge.post(
        {ClientIdeMessage::ObjectName, "callIconNaviteData",
         R"({"code": 200, "adList": [{"adId": "i", "title": "Sky Tiles", "creativeType": 3, "icon": ")" +
             server.address("/icon.png") + R"("}], "icon": {"type": 2, "horizontal": "left",
                     "horizontal_num": 30, "vertical": "top", "vertical_num": 30}})"});
    // Nothing is downloading until the posted messages have been handled, so the first frames must
    // not count as finished: the check starts at i = 6. The pauses give the transfers real time,
    // and the limit of 2000 rounds keeps a stuck one from hanging the test.
    for (int i = 0; i < 2000; ++i) {
        e->frame(1.0 / 60.0);
        if (i > 5 && engine::Downloads::of(*e).running() == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more frame draws pictures that arrived during the last round.
    e->frame(1.0 / 60.0);
    std::shared_ptr<engine::Picture> shot = renderer.capture();
    window.present();
    const std::string folder = std::string(SNIPER_SCREENSHOT_DIR) + "/ads";
    std::filesystem::create_directories(folder);
    shot->savePng(folder + "/NativeAndIcon.png");

    // Positions are fractions of the screen. The banner's red exceeds its green by 0.7 at the
    // source, so the margin of 0.4 leaves room for blending and scaling.
    engine::Color banner = render_testing::sample(*shot, 0.5f, 0.48f);
    EXPECT_GT(banner.r, banner.g + 0.4f); // the red banner fills the card's middle
    engine::Color icon = render_testing::sample(*shot, 0.07f, 0.12f);
    EXPECT_GT(icon.b, icon.r + 0.4f); // the blue icon in the top-left corner
    // A failed download logs an error, so it fails the test here with its own message as well as
    // through the colours.
    for (const auto& line : e->log().captured())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

} // namespace
