/*
 * Runs the privacy scenes frame by frame in a test engine with scripted replies from the publisher
 * layer, and checks what is shown, what was sent and which scene is active. Each test calls start,
 * which can be repeated on the same data folder to act as another launch with the earlier saves.
 * Clicks send their commands at once, while replies and requested scene loads need frames to run,
 * so the checks step frames in between.
 */
#include "bridge/client_ide_message.h"
#include "core/j_privacy_policy.h"
#include "core/jpp.h"
#include "core/jpp_details.h"
#include "core/pref_keys.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/scripted_transport.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Sent = std::vector<engine::SentCommand>;
using testing_support::the;

struct ConsentScreen : ::testing::Test {
    // One start of the game on the data folder `data` (kept across starts).
    void start(const std::string& channel = R"({"AGE": 3, "SCIauthor": "Studio", "SCInumber": ""})") {
        // The old engine is destroyed first. The assignment below alone would build the new one on
        // the same folder while the old one still existed.
        e.reset();
        e = testing_support::makeTestEngine({.dataDir = data.path()});
        layer = &engine::ScriptedTransport::install(*e);
        // An empty `channel` sets up no answer, so the request goes without a reply.
        if (!channel.empty())
            layer->answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", channel});
        ASSERT_TRUE(e->scenes().loadNow("Privacy"));
        frames(1);
        jpp = e->findComponent<JPP>(true);
        ASSERT_TRUE(jpp);
    }
    void frames(int n) { testing_support::runFrames(*e, n); }
    bool shown(const engine::Ref<engine::SceneObject>& o) { return the(o).activeInHierarchy(); }
    void click(const engine::Ref<engine::Button>& b) { the(b).click(); }

    // Declared before `e`, so it is destroyed after it and the engine closes while its folder
    // still exists.
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    // This pointer and `jpp` reach into `e`, and each start sets them anew; a copy kept from an
    // earlier start would dangle.
    engine::ScriptedTransport* layer = nullptr;
    JPP* jpp = nullptr;
};

TEST_F(ConsentScreen, FirstStartWaitsForConsentThenTheNextStartGoesStraightThrough) {
    start();
    EXPECT_TRUE(shown(jpp->ppView));
    EXPECT_FALSE(shown(jpp->hdView));
    click(jpp->exitButton); // declining asks the layer to quit and keeps the player here
    // Far longer than the advice lasts, so a jump begun by the wrong click would have changed the
    // scene by now.
    frames(200);
    EXPECT_EQ(e->scenes().activeName(), "Privacy");
    EXPECT_TRUE(shown(jpp->ppView));
    // (The icon advertisement view asks for the channel as it starts.)
    EXPECT_EQ(layer->sent(), (Sent{{"onReady", ""}, {"onChannelInfo", ""}, {"ADShowQuit", ""}}));

    // Drops the commands of the start, so the next list holds what the click sent and nothing
    // else.
    layer->clear();
    click(jpp->enterButton);
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"onEnterGame", "onChannelInfo"}));
    frames(1);
    EXPECT_FALSE(shown(jpp->ppView));
    EXPECT_TRUE(shown(jpp->hdView));
    // The reply's AGE of 3 takes the third picture, at index 2.
    EXPECT_EQ(the(the(jpp->AGE).getComponent<engine::Image>()).picture.path, "Privacy/Age16");
    EXPECT_TRUE(shown(jpp->AGE));
    EXPECT_TRUE(shown(jpp->SCI_author));
    EXPECT_EQ(the(the(jpp->SCI_author).getComponent<engine::Text>()).text, "Studio");
    EXPECT_FALSE(shown(jpp->SCI_number)); // an empty line stays hidden
    // At 60 frames a second the 1.5 seconds are 90 frames: 1 + 86 = 87 falls just short, and four
    // more make 91, just past.
    frames(86);
    EXPECT_EQ(e->scenes().activeName(), "Privacy"); // 1.5 s of advice first
    frames(4);
    EXPECT_EQ(e->scenes().activeName(), "Start");
    EXPECT_EQ(e->scenes().activeBuildIndex(), 1);

    // The consent was saved: the next start never shows the consent view, even with no reply.
    start("");
    EXPECT_FALSE(shown(jpp->ppView));
    EXPECT_TRUE(shown(jpp->hdView));
    // (The health advice's safe area asks for the channel as well, once it shows.)
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"onReady", "onChannelInfo", "onEnterGame",
                                                               "onChannelInfo", "onChannelInfo"}));
    // start has already run one frame, so these 90 bring the count to 91 again.
    frames(90);
    EXPECT_EQ(e->scenes().activeName(), "Start");
}

TEST_F(ConsentScreen, OnlyTheExactStoredAnswerCountsAsConsent) {
    // Near misses in case and by a trailing space, then another word altogether.
    for (const char* stored : {"agreed", "Agreed ", "yes"}) {
        {
            // This engine just writes the answer; the inner scope closes it before start opens the
            // same folder.
            auto first = testing_support::makeTestEngine({.dataDir = data.path()});
            first->prefs().setString(PrefKeys::AgreePrivacyPolicy.name, stored);
            first->prefs().save();
        }
        start();
        EXPECT_TRUE(shown(jpp->ppView)) << stored;
        // No "onEnterGame" here: the screen did not go on by itself.
        EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"onReady", "onChannelInfo"})) << stored;
    }
}

// Takes both ends of the range, 1 and 4, the values just outside it, 0 and 5, and a negative one.
TEST_F(ConsentScreen, TheBadgeShowsOnlyForRatingsOneToFour) {
    struct Case {
        const char* channel;
        bool badge;
        const char* picture;
    } cases[] = {{R"({"AGE": 1})", true, "Privacy/Age8"},
                 {R"({"AGE": 4})", true, "Privacy/Age18"},
                 {R"({"AGE": 0})", false, ""},
                 {R"({"AGE": 5})", false, ""},
                 {R"({"AGE": -1})", false, ""}};
    {
        // With consent stored beforehand, each start goes straight to the health advice, where the
        // badge is set.
        auto first = testing_support::makeTestEngine({.dataDir = data.path()});
        first->prefs().setString(PrefKeys::AgreePrivacyPolicy.name, "Agreed");
        first->prefs().save();
    }
    for (const Case& c : cases) {
        start(c.channel);
        frames(1); // the channel reply
        EXPECT_EQ(shown(jpp->AGE), c.badge) << c.channel;
        if (c.badge) {
            EXPECT_EQ(the(the(jpp->AGE).getComponent<engine::Image>()).picture.path, c.picture) << c.channel;
        }
        // These records carry no SCIauthor, and a missing field must leave the line hidden as an
        // empty one does.
        EXPECT_FALSE(shown(jpp->SCI_author)) << c.channel;
    }
}

TEST_F(ConsentScreen, ThePolicyTextOpensAtItsTopAndMinusOneKeepsTheTextShown) {
    start();
    auto* details = e->findComponent<JPPDetails>(true);
    ASSERT_TRUE(details);
    // Remembered before the first opening, since this is the text that "-1" must leave in place.
    const std::string builtIn = the(details->contetText).text;
    layer->answerOnce("YinSiZhengCeVal", {ClientIdeMessage::ObjectName, "callYSVal", "-1"});
    // Moved away from the top first, so the 1 checked below has to come from the opening.
    the(details->scrollView).verticalPosition = 0;
    click(details->showButton);
    frames(1);
    EXPECT_TRUE(shown(details->View));
    EXPECT_EQ(the(details->contetText).text, builtIn);
    EXPECT_EQ(the(details->scrollView).verticalPosition, 1);
    click(details->hideButton);
    EXPECT_FALSE(shown(details->View));

    // Text outside ASCII and with tags in it must reach the label unchanged.
    layer->answerOnce("YinSiZhengCeVal", {ClientIdeMessage::ObjectName, "callYSVal", "政策 <b>text</b>"});
    details->show();
    frames(1);
    EXPECT_TRUE(shown(details->View));
    EXPECT_EQ(the(details->contetText).text, "政策 <b>text</b>");
}

TEST_F(ConsentScreen, ThePlainScreenOpensTheGameAndAnswersTheLayersRequests) {
    start();
    ASSERT_TRUE(e->scenes().loadNow("JPrivacyPolicy"));
    frames(1);
    EXPECT_EQ(e->scenes().activeName(), "Start"); // at once, sending nothing

    // A plain screen that outlives the load answers "callSHowPP".
    engine::SceneObject* kept = e->createObject("Plain");
    e->keepAcrossLoads(*kept);
    // Its own onStart requests the game as well, so "Start" is loaded once more while `kept` lives
    // on.
    kept->addComponent<JPrivacyPolicy>();
    frames(1);
    ASSERT_EQ(e->scenes().activeName(), "Start");
    ClientIdeMessage* receiver = ClientIdeMessage::Instance();
    ASSERT_TRUE(receiver);
    receiver->callSHowPP("show");
    // A single frame, because the screen inside the loaded scene opens the game again as soon as
    // it starts.
    frames(1);
    EXPECT_EQ(e->scenes().activeName(), "JPrivacyPolicy");
    frames(1);
    receiver->callSHowPP("jump");
    frames(1);
    EXPECT_EQ(e->scenes().activeBuildIndex(), 1);
    receiver->OpenPrivacyPolicy("");
    frames(1);
    EXPECT_EQ(e->scenes().activeName(), "JPrivacyPolicy");
}

} // namespace
