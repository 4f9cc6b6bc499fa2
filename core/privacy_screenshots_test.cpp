// The consent screen, the policy text and the health advice drawn offscreen at 16:9, saved under
// the build tree (screenshots/privacy/) for people to look at, and checked loosely.
#include "bridge/client_ide_message.h"
#include "core/jpp.h"
#include "core/jpp_details.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/scripted_transport.h"
#include "engine/platform/window.h"
#include "engine/render/render_test_support.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::the;

// Takes three pictures per language from one visit to the scene. The order matters: the policy is
// opened and closed while the consent view waits, and consent comes last because it starts the
// timer that leaves the scene.
TEST(PrivacyScreenshots, ConsentPolicyTextAndHealthAdvice) {
    for (const char* language : {"en_US", "zh_CN"}) {
        // A new folder per language holds no stored consent. With a shared one the second round
        // would skip the consent view, since the first round accepts.
        testing_support::TempFolder data;
        auto e = testing_support::makeTestEngine({.dataDir = data.path(), .language = language});
        engine::WindowOptions options;
        options.visible = false;
        // The renderer and the widget drawing both take the window, so it is added before them.
        auto& window = e->addModule<engine::Window>(*e, options);
        auto& renderer = e->addModule<engine::Renderer>(*e, window);
        e->addModule<engine::WidgetRenderer>(*e, window);
        auto& layer = engine::ScriptedTransport::install(*e);
        // The replies are set up before the scene loads, because the channel is already asked for
        // while the scene starts.
        layer.answer("YinSiZhengCeVal",
                     {ClientIdeMessage::ObjectName, "callYSVal",
                      std::string(language).starts_with("zh")
                          ? "隐私政策\n\n本游戏只在本设备上保存你的进度。\n\n发行方的广告服务可能收集设备信息"
                            "以展示广告。"
                          : "Privacy Policy\n\nThis game keeps your progress on this device only.\n\nThe "
                            "publisher's advertising services may collect device information to show "
                            "advertisements."});
        layer.answer("onChannelInfo",
                     {ClientIdeMessage::ObjectName, "callChannel",
                      R"({"AGE": 2, "SCIauthor": "Sniper Studio", "SCInumber": "2026SR000000"})"});
        // The file names are the same in both rounds, so each language needs its own folder to
        // keep its pictures.
        const std::string folder = std::string(SNIPER_SCREENSHOT_DIR) + "/privacy/" + language;
        std::filesystem::create_directories(folder);
        auto shoot = [&](const std::string& name) {
            // Twenty frames of 1/60 s are a third of a second: time for a reply to arrive and be
            // drawn, yet well within the 1.5 seconds before the advice gives way to the game.
            for (int i = 0; i < 20; ++i)
                e->frame(1.0 / 60.0);
            std::shared_ptr<engine::Picture> shot = renderer.capture();
            window.present();
            shot->savePng(folder + "/" + name + ".png");
            return shot;
        };
        ASSERT_TRUE(e->scenes().loadNow("Privacy"));
        auto consent = shoot("Consent");
        // The window in the middle, darker than the city's sky at the top corners is not; the
        // agree button green.
        engine::Color agree = render_testing::sample(*consent, 0.635f, 0.77f);
        // Green has to lead red by more than 0.2, which a grey or white pixel, with equal
        // channels, can't do.
        EXPECT_GT(agree.g, agree.r + 0.2f) << language;

        auto* details = e->findComponent<JPPDetails>(true);
        ASSERT_TRUE(details);
        the(details->showButton).click();
        auto policy = shoot("PolicyText");
        EXPECT_TRUE(the(details->View).activeInHierarchy());
        // Closed before consent is given, so the policy view does not cover the advice in the last
        // picture.
        the(details->hideButton).click();

        auto* jpp = e->findComponent<JPP>(true);
        the(jpp->enterButton).click();
        auto advice = shoot("HealthAdvice");
        EXPECT_TRUE(the(jpp->AGE).activeInHierarchy());
        // Two samples of the same spot: different colours show that the screen changed between the
        // two pictures.
        EXPECT_NE(render_testing::sample(*policy, 0.5f, 0.5f), render_testing::sample(*advice, 0.5f, 0.5f));
    }
}

} // namespace
