/*
 * Drives the desktop publisher through the game's own static calls and checks what comes back. The
 * fixture parses a configuration text and hands a new publisher to the test engine's native
 * bridge; the tests then issue commands through ClientIdeSystem::Control. Callback results are
 * read after frames have run, while the on-screen state and the quit request are checked straight
 * after the call. The configuration tests call parse and load directly.
 */
#include "bridge/ad_canvas_icon_info.h"
#include "bridge/ad_canvas_info.h"
#include "bridge/bridge_test_support.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "bridge/desktop_publisher.h"
#include "bridge/language_manager.h"
#include "bridge/publisher_screen.h"
#include "engine/platform/native_bridge.h"
#include "engine/render/picture.h"
#include "tests/support/test_engine.h"

namespace {

struct DesktopPublisherTest : BridgeTest {
    // Ownership moves into the bridge, so the reference is taken before the move. A refused text
    // fails the test, yet the run goes on with the built-in defaults instead of reading an empty
    // optional.
    DesktopPublisher& install(const std::string& configText, bool onScreen) {
        std::string error;
        std::optional<PublisherConfig> config = PublisherConfig::parse(configText, error);
        EXPECT_TRUE(config) << error;
        auto publisher = std::make_unique<DesktopPublisher>(*e, config.value_or(PublisherConfig{}), onScreen);
        DesktopPublisher& ref = *publisher;
        engine::NativeBridge::of(*e).setTransport(std::move(publisher));
        return ref;
    }
    // Asks for a video and runs a frame for the answer to arrive.
    std::optional<bool> video() {
        // Empty means no answer came, which keeps "never" apart from a video that was answered
        // with false.
        std::optional<bool> result;
        ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool ok) { result = ok; });
        testing_support::runFrames(*e, 1);
        return result;
    }
};

} // namespace

TEST_F(DesktopPublisherTest, HeadlessVideosAreAnsweredAsTheFileSays) {
    install(R"({"rewardedVideo":"watched"})", false);
    EXPECT_EQ(video(), true);
    install(R"({"rewardedVideo":"failed"})", false);
    EXPECT_EQ(video(), false);
    install(R"({"rewardedVideo":"never"})", false);
    EXPECT_EQ(video(), std::nullopt);
    // The log keeps the command's name on the wire and its parameter in quotes, so Video with
    // "Coins" reads TestADShowVideo "Coins".
    EXPECT_TRUE(e->log().contains("[publisher] TestADShowVideo \"Coins\""));
}

TEST_F(DesktopPublisherTest, AnswersChannelPicturesAndPrivacyText) {
    // 4 x 4 pixels of 4 bytes make 64 bytes, each 90, so this picture cannot be mistaken for the
    // fallback, whose first byte is 20.
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 90);
    std::vector<std::uint8_t> png = engine::Picture(4, 4, rgba).encodePng();
    // The configuration names just "Custom/Start"; the pictures folder and the .png ending are
    // supplied when the file is looked up.
    data.write("pictures/Custom/Start.png", std::string(png.begin(), png.end()));
    install(R"({"channel":{"channelName":"huawei","showExit":true,"safeSize":30},
                "pictures":{"1":"Custom/Start"},"privacyText":"Nothing leaves this computer."})",
            false);
    ChannelObj channel;
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj& c) { channel = c; }));
    std::vector<std::shared_ptr<engine::Picture>> pictures;
    // Request 1 has a configured picture and request 2 has none. Results are stored as they
    // arrive, so the checks on index 0 and 1 also need the answers to keep the order of asking.
    for (int n : {1, 2})
        ClientIdeSystem::Control(ClientIde::Img, n, ImageCallback([&](std::shared_ptr<engine::Picture> p) {
                                     pictures.push_back(std::move(p));
                                 }));
    std::string privacy;
    ClientIdeSystem::Control(ClientIde::YsclVal, TextCallback([&](const std::string& t) { privacy = t; }));
    // One frame is enough for the four pending answers: the channel, two pictures and the text.
    testing_support::runFrames(*e, 1);

    EXPECT_EQ(channel.initChannel, Channel::huawei);
    EXPECT_TRUE(channel.showExit);
    EXPECT_EQ(channel.safeSize, 30);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_TRUE(pictures[0]);
    EXPECT_EQ(pictures[0]->width(), 4); // the configured picture
    ASSERT_TRUE(pictures[1]);
    EXPECT_EQ(pictures[1]->pixels()[0], 20); // none configured: the scene's second fallback
    EXPECT_EQ(privacy, "Nothing leaves this computer.");
}

TEST_F(DesktopPublisherTest, ARewardBreakPaysOnlyWhenSatThrough) {
    install(R"({"rewardBreakSeconds":2})", true);
    std::optional<bool> result;
    ClientIdeSystem::Control(ClientIde::Video, "Brawns", true, [&](bool ok) { result = ok; });
    // No frame has run yet: the command itself creates the screen and starts the break.
    auto* screen = e->findComponent<PublisherScreen>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->breakRunning());
    screen->finishBreak(); // too early: nothing happens
    testing_support::runFrames(*e, 60);
    // Still empty, not false: the early finish neither paid nor ended the break.
    EXPECT_FALSE(result);
    // Brings the total to 121 frames. At sixty frames a second the two seconds take 120, and the
    // extra one carries the break past its boundary.
    testing_support::runFrames(*e, 61);
    screen->finishBreak();
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(result, true);

    // Clears the earlier true, so the false below can only come from the second break.
    result.reset();
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool ok) { result = ok; });
    screen->skipBreak();
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(screen->breakRunning());
}

TEST_F(DesktopPublisherTest, TheRewardBreakSpeaksTheGamesLanguage) {
    install(R"({"rewardBreakSeconds":2})", true);
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [](bool) {});
    PublisherScreen& screen = *e->findComponent<PublisherScreen>();
    struct Case {
        Language language;
        PublisherScreen::BreakTexts waiting, ready;
    };
    // The waiting texts say 2 s because they are read before a frame has run; between waiting and
    // ready only the countdown line changes.
    const Case cases[] = {
        {Language::English,
         {"Reward break", "Your reward is ready in 2 s", "Finish", "Skip"},
         {"Reward break", "Your reward is ready", "Finish", "Skip"}},
        {Language::Chinese,
         {"奖励时间", "2 秒后可领取奖励", "领取", "跳过"},
         {"奖励时间", "奖励已可领取", "领取", "跳过"}},
    };
    auto expectTexts = [&](const PublisherScreen::BreakTexts& expected) {
        const PublisherScreen::BreakTexts shown = screen.breakTexts();
        EXPECT_EQ(shown.title, expected.title);
        EXPECT_EQ(shown.countdown, expected.countdown);
        EXPECT_EQ(shown.finish, expected.finish);
        EXPECT_EQ(shown.skip, expected.skip);
    };
    for (const Case& c : cases) {
        // Set directly, with no manager and no scene load: the texts are built from mLanguage
        // whenever they are asked for, so a break already running follows the change.
        LanguageManager::mLanguage = c.language;
        expectTexts(c.waiting);
    }
    testing_support::runFrames(*e, 121);
    for (const Case& c : cases) {
        LanguageManager::mLanguage = c.language;
        expectTexts(c.ready);
    }
    // mLanguage is static and outlives this test's engine; later tests in the same process would
    // otherwise start in Chinese.
    LanguageManager::mLanguage = Language::English;
}

TEST_F(DesktopPublisherTest, NoticesShowAndQuitEndsTheRun) {
    // An empty object is a valid configuration: keys left out keep their defaults.
    install("{}", true);
    ClientIdeSystem::Control(ClientIde::Toast, "数据已清除");
    ClientIdeSystem::Control(ClientIde::Alert, "The video did not finish");
    auto* screen = e->findComponent<PublisherScreen>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->alertShowing());
    screen->dismissAlert();
    EXPECT_FALSE(screen->alertShowing());
    // Checked before Quit is sent, so that the true below is owed to that command and not to the
    // toast or the alert.
    EXPECT_FALSE(e->quitRequested());
    ClientIdeSystem::Control(ClientIde::Quit);
    EXPECT_TRUE(e->quitRequested());
}

TEST(PublisherConfigTest, RefusesWhatItCannotUse) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each row pairs a text with a word its error must contain. For a bad value or an unknown key
    // that is the key itself; a picture path that climbs out with ".." is refused under
    // "pictures".
    for (const Case& c :
         {Case{"[]", "not a JSON object"}, Case{"{", "JSON"}, Case{R"({"channel":3})", "channel"},
          Case{R"({"pictures":{"one":"A"}})", "pictures"},
          Case{R"({"pictures":{"1":"../../etc/passwd"}})", "pictures"},
          Case{R"({"rewardedVideo":"maybe"})", "rewardedVideo"},
          Case{R"({"rewardBreakSeconds":-1})", "rewardBreakSeconds"}, Case{R"({"typo":1})", "typo"}}) {
        std::string error;
        EXPECT_FALSE(PublisherConfig::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    testing_support::TempFolder folder;
    // 50000 nested arrays go far past the limit of 64 levels and must come back as an ordinary
    // error. The message also carries the file's name, which load knows and parse does not.
    folder.write("deep.json", R"({"channel":)" + std::string(50000, '[') + std::string(50000, ']') + "}");
    EXPECT_FALSE(PublisherConfig::load(folder.path() / "deep.json", error));
    EXPECT_NE(error.find("deep.json: nested deeper than 64 levels"), std::string::npos) << error;
    // The shipped file has to pass the same strict reading, so a key renamed in the code but not
    // in the file fails here.
    auto shipped = PublisherConfig::load(testing_support::gameAssets() / "publisher/default.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->video, PublisherConfig::VideoAnswer::Watched);
}

TEST_F(DesktopPublisherTest, PushesTheAdvertisementsOfItsFileWhereTheGameAsksForThem) {
    // Both receivers exist before a command is sent, so an empty adId after the first frame means
    // nothing was pushed, not that nobody was there to take it.
    auto* native = e->createObject("Native")->addComponent<ADCanvasInfo>();
    auto* icon = e->createObject("Icon")->addComponent<ADCanvasIconInfo>();
    install(
        R"({"nativeAd": {"code": 200, "adList": [{"adId": "n1", "creativeType": 5}]}, "nativeAdAt": ["106"],
                "iconAd": {"code": 200, "adList": [{"adId": "i1", "creativeType": 5}]}})",
        false);
    ClientIdeSystem::Control(ClientIde::Native, "101"); // not a moment the file names
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(native->adId, "");
    ClientIdeSystem::Control(ClientIde::Native, "106");
    ClientIdeSystem::Control(ClientIde::iconNative, "0_100");
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(native->adId, "n1");
    EXPECT_EQ(icon->adId, "i1");

    std::string error;
    // The advertisement's own fields are checked while parsing: a text where the numeric code
    // belongs refuses the configuration, and the error names the outer key.
    EXPECT_FALSE(PublisherConfig::parse(R"({"nativeAd": {"code": "two hundred"}})", error));
    EXPECT_NE(error.find("nativeAd"), std::string::npos) << error;
}
