/*
 * Drives the game's side and the receiver together: a test sends through ClientIdeSystem::Control,
 * checks what reached the scripted layer, then plays the layer's part with callBack and looks at
 * what the waiting callback was given. Videos, texts and paths wait in single slots where a new
 * request replaces the old one, while images and channel requests wait in queues, so the two kinds
 * are tested for different outcomes. Other tests cover replies that do not read, a receiver that
 * is missing or doubled, and fitting canvases and camera to the screen. BridgeTest supplies the
 * engine, the layer and the receiver; the first test builds its own, because it checks what waking
 * sends.
 */
#include "bridge/bridge_test_support.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/data/base64.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/widgets/canvas.h"

using Sent = std::vector<engine::SentCommand>;

namespace {

// Every callback method but the two that answer a video, with a text that reads as success.
const std::vector<std::string> OtherCallbacks = {
    "callChannel",       "callImgArr",     "callYSVal",          "callAbPath",         "abMask",
    "callAcceptOperate", "callNaviteData", "hideNavite",         "callIconNaviteData", "hideIconNavite",
    "IconSetActive",     "callSHowPP",     "AdjustCanvasScalers"};

} // namespace

TEST(BridgeReceiverTest, WakingReportsReadyAndTakesTheDefaults) {
    auto fresh = testing_support::makeTestEngine();
    // The transport goes in before the component is added, because waking sends "onReady" at once;
    // no frame is run before the check.
    auto& layer2 = engine::ScriptedTransport::install(*fresh);
    auto* r = fresh->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    EXPECT_EQ(layer2.sent(), (Sent{{"onReady", ""}}));
    EXPECT_EQ(r->platform, Platform::Null);
    EXPECT_EQ(ClientIdeMessage::Instance(), r);
}

// Checks that a result reaches the pending video once, whichever way it goes, and that other
// callbacks leave it alone. Paying twice, or for another request's reply, would give out rewards
// that were not earned.
TEST_F(BridgeTest, OnlyThePendingVideosCallMsgPaysAndOnlyOnce) {
    int paid = 0, failed = 0;
    // The test flag turns the command into "TestADShowVideo", which must fill the same result slot
    // as the plain video command.
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool ok) { ok ? ++paid : ++failed; });
    EXPECT_EQ(layer->sent(), (Sent{{"TestADShowVideo", "Coins"}}));

    // These replies come in while the video is pending. Each carries a text that would pay if its
    // method touched the video's slot.
    for (const std::string& method : OtherCallbacks)
        callBack(method, "ok");
    callBack("callMsg", ""); // an empty result is no result
    EXPECT_EQ(paid, 0);
    // The first "ok" still finds the callback, so the empty result before it did not use the slot
    // up. The second "ok" finds the slot empty, and paid stays at 1.
    callBack("callMsg", "ok");
    callBack("callMsg", "ok");
    EXPECT_EQ(paid, 1);
    // A failure after the payment has no callback left to run, so failed stays at 0.
    callBack("callFail", "late");
    EXPECT_EQ(failed, 0);

    // The same rule the other way round: callFail takes the callback with false, and the "ok"
    // after it pays nothing.
    ClientIdeSystem::Control(ClientIde::Video, "Brawns", true, [&](bool ok) { ok ? ++paid : ++failed; });
    callBack("callFail", "closed");
    callBack("callMsg", "ok");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(BridgeTest, ALaterVideoRequestTakesTheSlot) {
    std::vector<std::string> answered;
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool) { answered.push_back("first"); });
    // Replaces the first callback before any reply came. The first is dropped without being told,
    // neither true nor false.
    ClientIdeSystem::Control(ClientIde::Video, "Brawns", true, [&](bool) { answered.push_back("second"); });
    callBack("callMsg", "ok");
    EXPECT_EQ(answered, (std::vector<std::string>{"second"}));

    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool) { answered.push_back("third"); });
    // With no callback given, Control stores an empty one over "third". The "ok" that follows
    // therefore runs nothing, and answered keeps its single entry.
    ClientIdeSystem::Control(ClientIde::Video, "Lucky bag rain"); // no callback: empties the slot
    callBack("callMsg", "ok");
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_EQ(layer->sent().back(), (engine::SentCommand{"ADShowVideo", "Lucky bag rain"}));
}

TEST_F(BridgeTest, ChannelRepliesAnswerRequestsInOrder) {
    std::vector<std::string> got;
    // The name is captured by value because the callbacks run after this loop has ended; got is
    // captured by reference and outlives them all.
    for (const char* who : {"a", "b", "c"})
        ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&got, who](const ChannelObj& c) {
                                     got.push_back(std::string(who) + ":" + c.mail);
                                 }));
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>(3, "onChannelInfo")));
    // Four replies meet three requests. Each reply takes the oldest callback, so "1@x" goes to a,
    // "2@x" to b and "3@x" to c.
    for (const char* mail : {"1@x", "2@x", "3@x", "4@x"})
        callBack("callChannel", std::string(R"({"mail":")") + mail + "\"}");
    EXPECT_EQ(got, (std::vector<std::string>{"a:1@x", "b:2@x", "c:3@x"}));
    EXPECT_EQ(receiver->mail, "4@x"); // the fourth only updates the stored values
}

TEST_F(BridgeTest, ChannelRecordReadsEveryKeyAndDefaultsWhatIsAbsent) {
    ChannelObj got;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& c) { got = c; }));
    // Names every key with a value other than its default, so a key that was not read would show
    // up in the checks below.
    callBack("callChannel", R"({"channelName":"oppo_rpk","mail":"help@game","moreGames":true,"ysclBtn":true,
        "showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Android",
        "showSideCard":true,"safeSize":44,"entrance":"true_false_TRUE_x","SCIauthor":"Studio","SCInumber":"2026SR1",
        "AGE":3})");
    EXPECT_EQ(got.initChannel, Channel::oppo_rpk);
    EXPECT_TRUE(isOppoChannel(got.initChannel));
    EXPECT_EQ(got.platform, Platform::Android);
    EXPECT_TRUE(got.moreGames && got.ysclBtn && got.showMail && got.showAdIcon && got.showExit &&
                got.showLogout && got.showSideCard);
    EXPECT_EQ(got.safeSize, 44);
    // The fourth word, x, is neither true nor false: it still takes its place in the list, as
    // false, and is logged.
    EXPECT_EQ(got.entranceArr, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(e->log().contains("无法将字符串 'x' 转换为布尔值"));
    EXPECT_EQ(got.SCInumber, "2026SR1");
    EXPECT_EQ(got.AGE, 3);

    // A present key replaced by its absence goes back to the default.
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& c) { got = c; }));
    // Every readable reply starts from the defaults instead of adding to the previous one, so
    // oppo_rpk, showExit and the entrance switches are gone.
    callBack("callChannel", R"({"mail":"only"})");
    EXPECT_EQ(got.initChannel, Channel::Null);
    EXPECT_FALSE(got.showExit);
    EXPECT_TRUE(got.entranceArr.empty());
    EXPECT_EQ(got.mail, "only");
}

TEST_F(BridgeTest, AnEmptyOrUnreadableChannelReplyKeepsWhatWasThere) {
    ChannelObj got;
    auto ask = [&] {
        ClientIdeSystem::Control(ClientIde::ChannelInfo,
                                 ChannelCallback([&](const ChannelObj& c) { got = c; }));
    };
    ask();
    // An empty reply still answers the request, with the stored values. Nothing has been received
    // yet here, so those are the defaults.
    callBack("callChannel", "");
    EXPECT_EQ(got.initChannel, Channel::Null);
    EXPECT_EQ(got.platform, Platform::Null);
    EXPECT_FALSE(got.showMail);
    EXPECT_EQ(got.safeSize, 0);
    EXPECT_TRUE(got.mail.empty() && got.entranceArr.empty());
    EXPECT_TRUE(e->log().contains("使用默认参数"));

    ask();
    callBack("callChannel", R"({"mail":"kept@x","showMail":true})");
    // Text that is no JSON, JSON that is not an object, and an object cut short: all are treated
    // like an empty reply, and the record stored before stays.
    for (const char* broken : {"not json", "[1,2]", "\"text\"", "{\"mail\":"}) {
        // Each reply uses up one queued request, so every round needs its own.
        ask();
        callBack("callChannel", broken);
        EXPECT_EQ(got.mail, "kept@x") << broken;
        EXPECT_TRUE(got.showMail) << broken;
    }
}

TEST_F(BridgeTest, ChannelValuesOfTheWrongKindGetTheirDefaults) {
    ChannelObj got;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& c) { got = c; }));
    // Nothing is converted from a neighbouring kind: "true" is not a switch, 1 is not true, "3" is
    // not a number, and 1e12 does not fit the 32-bit safeSize. Each bad value falls back alone,
    // without failing the record.
    callBack("callChannel", R"({"channelName":"nokia","platform":7,"showMail":"true","moreGames":1,
                                 "safeSize":1e12,"AGE":"3","mail":5,"entrance":["true"]})");
    EXPECT_EQ(got.initChannel, Channel::Null);
    EXPECT_EQ(got.platform, Platform::Null);
    EXPECT_FALSE(got.showMail);
    EXPECT_FALSE(got.moreGames);
    EXPECT_EQ(got.safeSize, 0);
    EXPECT_EQ(got.AGE, 0);
    EXPECT_TRUE(got.mail.empty());
    EXPECT_TRUE(got.entranceArr.empty());
    EXPECT_TRUE(e->log().contains("未知渠道 'nokia'"));
}

TEST_F(BridgeTest, EntranceSwitchesReadAnyLetterCase) {
    struct Case {
        const char* text;
        std::vector<bool> switches;
    };
    // Every separator starts another word, even an empty one, and an empty word counts as false:
    // "_" gives two switches and "True__fAlSe" three. Only the wholly empty text gives none.
    for (const Case& c :
         {Case{"", {}}, Case{"TRUE", {true}}, Case{"true_false_TRUE_x", {true, false, true, false}},
          Case{"_", {false, false}}, Case{"True__fAlSe", {true, false, false}}})
        EXPECT_EQ(parseEntrances(c.text), c.switches) << c.text;
}

TEST_F(BridgeTest, ImageRepliesAnswerTheOldestRequest) {
    std::vector<std::shared_ptr<engine::Picture>> got;
    auto ask = [&](int n) {
        ClientIdeSystem::Control(ClientIde::Img, n, ImageCallback([&](std::shared_ptr<engine::Picture> p) {
                                     got.push_back(std::move(p));
                                 }));
    };
    ask(1);
    ask(2);
    ask(3);
    EXPECT_EQ(layer->sent(), (Sent{{"CustomizeImg", "1"}, {"CustomizeImg", "2"}, {"CustomizeImg", "3"}}));

    // The reply says 2 but goes to request 1, the oldest in the queue. The number only picks the
    // fallback picture, entry 2 counted from 1, whose first byte is 20.
    callBack("callImgArr", "2_QVR_"); // no data: the second built-in picture
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->pixels()[0], 20);
    EXPECT_TRUE(e->log().contains("没有自定义图片使用默认参数"));

    // Six pixels of four bytes each. The 3 x 2 size lets the checks tell the decoded picture from
    // a fallback.
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
    callBack("callImgArr", "3_QVR_" + engine::encodeBase64(engine::Picture(3, 2, rgba).encodePng()));
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[1]);
    EXPECT_EQ(got[1]->width(), 3); // the decoded picture, whatever the number

    // With neither data nor a built-in picture of that number, the request is answered with null
    // instead of being left in the queue.
    callBack("callImgArr", "9_QVR_"); // no ninth built-in picture
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FALSE(got[2]);
    callBack("callImgArr", "1_QVR_"); // nothing queued any more
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(BridgeTest, BrokenImageRepliesStillAnswerTheirRequestWithNoPicture) {
    // Covers a missing or doubled separator, a number that is no number, is below 1 or does not
    // fit an int, and data that is not base64 or not a picture.
    for (const char* reply : {"1", "", "x_QVR_", "1_QVR_!!notbase64", "1_QVR_aGVsbG8=", "0_QVR_", "-1_QVR_",
                              "99999999999_QVR_", "1_QVR__QVR_"}) {
        bool answered = false;
        // Starts as a real picture, so a null afterwards shows that the callback was handed null.
        std::shared_ptr<engine::Picture> p =
            std::make_shared<engine::Picture>(1, 1, std::vector<std::uint8_t>(4));
        ClientIdeSystem::Control(ClientIde::Img, 1,
                                 ImageCallback([&](std::shared_ptr<engine::Picture> given) {
                                     answered = true;
                                     p = std::move(given);
                                 }));
        callBack("callImgArr", reply);
        EXPECT_TRUE(answered) << reply;
        EXPECT_FALSE(p) << reply;
        // A request left in the queue would take the next reply and shift every later answer by
        // one.
        EXPECT_TRUE(receiver->ActionIMG.empty()) << reply;
    }
}

TEST_F(BridgeTest, TextAndPathSlotsHoldTheLatestRequest) {
    std::vector<std::string> texts;
    ClientIdeSystem::Control(ClientIde::YsclVal,
                             TextCallback([&](const std::string& t) { texts.push_back("old" + t); }));
    // Both requests are sent, but the second callback replaces the first. Had the first survived,
    // texts would hold "old-1".
    ClientIdeSystem::Control(ClientIde::YsclVal,
                             TextCallback([&](const std::string& t) { texts.push_back(t); }));
    EXPECT_EQ(layer->sent(), (Sent{{"YinSiZhengCeVal", ""}, {"YinSiZhengCeVal", ""}}));
    EXPECT_TRUE(e->log().contains("parame: 隐私政策内容"));
    callBack("callYSVal", "-1");
    // The slot was emptied by the reply before, so this text reaches nobody.
    callBack("callYSVal", "again");
    EXPECT_EQ(texts, (std::vector<std::string>{"-1"}));

    std::vector<std::string> paths;
    ClientIdeSystem::Control(ClientIde::ABPath,
                             PathsCallback([&](const std::vector<std::string>& p) { paths = p; }));
    callBack("callAbPath", "bundles/a\nbundles/b");
    EXPECT_EQ(paths, (std::vector<std::string>{"bundles/a", "bundles/b"}));
}

TEST_F(BridgeTest, WithoutAReceiverNothingThatWaitsForAReplyIsSent) {
    e->destroy(receiver->object());
    // Destruction is completed by running a frame; after it the search for a receiver finds none.
    testing_support::runFrames(*e, 1);
    bool called = false;
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool) { called = true; });
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj&) { called = true; }));
    ClientIdeSystem::Control(ClientIde::Img, 1,
                             ImageCallback([&](std::shared_ptr<engine::Picture>) { called = true; }));
    // A native advertisement leaves no callback behind, so it goes out without a receiver, and it
    // is the one command the layer sees.
    ClientIdeSystem::Control(ClientIde::Native, "101");
    EXPECT_EQ(layer->sent(), (Sent{{"ADShowNative", "101"}}));
    EXPECT_FALSE(called);
}

TEST_F(BridgeTest, ASecondReceiverRemovesItselfAndTheFirstKeepsAnswering) {
    bool paid = false;
    // The video is left pending across the second receiver's arrival, to show that the slot of the
    // first is untouched.
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [&](bool ok) { paid = ok; });
    e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(e->log().contains("销毁自身"));
    EXPECT_EQ(e->findComponents<ClientIdeMessage>().size(), 1u);
    EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
    callBack("callMsg", "ok");
    EXPECT_TRUE(paid);
}

TEST_F(BridgeTest, ScreenAdaptationFollowsTheScreensShape) {
    auto* camera = e->createObject("Main Camera")->addComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // Set by hand because this camera was created directly and not loaded with a scene, which is
    // when the receiver notes the size.
    ClientIdeMessage::OldorthographicSize = 5;
    auto* canvas = e->createObject("Canvas")->addComponent<engine::Canvas>();
    auto* fixed = e->createObject("Fixed")->addComponent<engine::Canvas>();
    fixed->scaleWithScreen = false;
    fixed->matchWidthOrHeight = 0.5f;

    callBack("AdjustCanvasScalers", "1080_2400"); // a phone held upright
    EXPECT_EQ(canvas->matchWidthOrHeight, 0);
    // The width sets the scale here, so the camera must see more height: 5 * 1.7778 / 0.45 is
    // about 19.75.
    EXPECT_NEAR(camera->orthographicSize, 5 * (1920.0 / 1080) / (1080.0 / 2400), 1e-3);
    EXPECT_EQ(fixed->matchWidthOrHeight, 0.5f);
    EXPECT_TRUE(e->log().contains("Canvas ReferenceResolution: (1920.0, 1080.0)"));

    // 2400 / 1080 is about 2.22, wider than the layouts' 1.78, so height decides. The camera
    // returns to 5, which shows that the size is worked out from the stored original and not from
    // the 19.75 before.
    callBack("AdjustCanvasScalers", "2400_1080"); // wider than the layouts
    EXPECT_EQ(canvas->matchWidthOrHeight, 1);
    EXPECT_EQ(camera->orthographicSize, 5);

    // One part, words, a zero, a negative and three parts are each refused whole. The 0.25 set
    // before each call is a value adaptation would not produce, so any change shows.
    for (const char* bad : {"1080", "a_b", "0_100", "100_-5", "1080_2400_1"}) {
        canvas->matchWidthOrHeight = 0.25f;
        callBack("AdjustCanvasScalers", bad);
        EXPECT_EQ(canvas->matchWidthOrHeight, 0.25f) << bad;
    }
}

TEST_F(BridgeTest, AWindowThatChangesShapeIsAdaptedAgain) {
    auto* canvas = e->createObject("Canvas")->addComponent<engine::Canvas>();
    engine::Input& input = engine::Input::of(*e);
    // The layouts' shape is 1920 / 1080, about 1.78. A screen of exactly that shape or wider
    // matches height (1); 960 x 720, at 1.33, matches width (0).
    const std::pair<engine::Vec2, float> shapes[] = {
        {{1280, 720}, 1}, {{960, 720}, 0}, {{1920, 1080}, 1}, {{720, 1280}, 0}, {{1600, 720}, 1}};
    for (const auto& [screen, match] : shapes) {
        input.setScreenSize(screen);
        // The receiver compares the screen size in its frame step, so the change takes effect once
        // a frame has run.
        testing_support::runFrames(*e, 1);
        EXPECT_EQ(canvas->matchWidthOrHeight, match) << screen.x << "x" << screen.y;
    }
}

TEST_F(BridgeTest, ViewCallbacksWithoutViewsOnlyLog) {
    callBack("callNaviteData", R"({"code":200,"adList":[{"adId":"a1"}]})");
    EXPECT_TRUE(e->log().contains("请添加广告预制体"));
    callBack("hideIconNavite");
    EXPECT_TRUE(e->log().contains("请添加ICON广告预制体"));
    // The code is the text "200" here, not the number, and that already counts as a failed load.
    callBack("callNaviteData", R"({"code":"200"})");
    EXPECT_TRUE(e->log().contains("原生加载失败"));
    callBack("callIconNaviteData", "{");
    EXPECT_TRUE(e->log().contains("原生ICON加载失败"));
}

TEST_F(BridgeTest, EveryLoadRefitsTheNewScenesCanvasesAndCamera) {
    data.write("scenes/Menu.json", R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","components":{"Camera":{"orthographic":true,"orthographicSize":4}}},
        {"name":"Canvas","components":{"Canvas":{"matchWidthOrHeight":0.5}}}]})");
    auto* input = &engine::Input::of(*e);
    // Set before the load, with no frame run in between or after, so the fitting checked below has
    // to come from the load itself.
    input->setScreenSize({1080, 2400});
    ASSERT_TRUE(e->scenes().loadNow("Menu"));
    EXPECT_EQ(ClientIdeMessage::Instance(), receiver); // it outlives the load
    // The size is noted from the new scene's camera before that camera is enlarged; noting it
    // afterwards would make the enlarged size the base for later fittings.
    EXPECT_FLOAT_EQ(ClientIdeMessage::OldorthographicSize, 4);
    EXPECT_EQ(e->findComponent<engine::Canvas>()->matchWidthOrHeight, 0);
    EXPECT_GT(engine::Camera::findMain(*e)->orthographicSize, 4);
}
