/*
 * Checks the bridge from send() or post(), through a frame, to the component that hears the
 * callback. The fixture joins a test engine, a scripted transport and one object whose probe
 * records the messages it gets. Its tests queue callbacks, run one frame and compare the record.
 * The last test does without the fixture, since that would install a transport.
 */
#include "engine/core/component_type.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class CallbackProbe : public engine::Component {
public:
    std::vector<std::string> heard;
    void callMsg(const std::string& text) { heard.push_back("callMsg:" + text); }
    void hideNavite() { heard.push_back("hideNavite"); }
};
REGISTER_COMPONENT(CallbackProbe,
                   MESSAGE(callMsg),
                   MESSAGE(hideNavite));

struct NativeBridgeTest : ::testing::Test {
    // The engine must stay first: members are initialised in this order, and those below are made
    // from it.
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    engine::ScriptedTransport& transport = engine::ScriptedTransport::install(*e);
    engine::SceneObject* receiver = e->createObject("Receiver");
    CallbackProbe& probe = *receiver->addComponent<CallbackProbe>();
};

} // namespace

TEST_F(NativeBridgeTest, AnswersArriveAtTheNextFrameStartInOrder) {
    transport.answer("ADShowVideo", {"Receiver", "callMsg", "watched"});
    // The one-time answer goes before the standing one: the first send brings hideNavite, the
    // second callMsg with "watched", and onReady has no answer.
    transport.answerOnce("ADShowVideo", {"Receiver", "hideNavite", ""});
    auto& bridge = engine::NativeBridge::of(*e);
    bridge.send("ADShowVideo", "Coins");
    bridge.send("ADShowVideo", "Brawns");
    bridge.send("onReady", "");
    EXPECT_TRUE(probe.heard.empty()); // nothing is called back from inside a send
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"hideNavite", "callMsg:watched"}));
    EXPECT_EQ(transport.sent(), (std::vector<engine::SentCommand>{
                                    {"ADShowVideo", "Coins"}, {"ADShowVideo", "Brawns"}, {"onReady", ""}}));
}

TEST_F(NativeBridgeTest, CallbacksForMissingObjectsAreLoggedAndDropped) {
    auto& bridge = engine::NativeBridge::of(*e);
    bridge.post({"Nobody", "callMsg", "x"});
    bridge.post({"Receiver", "noSuchMethod", "x"});
    // Queued behind two failures, this one shows that a failed callback does not stop those after
    // it.
    bridge.post({"Receiver", "callMsg", "after"});
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(e->log().contains("no such object"));
    EXPECT_TRUE(e->log().contains("no such method"));
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"callMsg:after"}));
}

TEST_F(NativeBridgeTest, PostsFromOtherThreadsAllArrive) {
    auto& bridge = engine::NativeBridge::of(*e);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&bridge] {
            for (int i = 0; i < 250; ++i)
                bridge.post({"Receiver", "callMsg", "x"});
        });
    for (auto& t : threads)
        t.join();
    // The threads are joined by now, so all 4 x 250 = 1000 posts are queued before the single
    // frame that must deliver them.
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(probe.heard.size(), 1000u);
}

TEST(NativeBridgeWithoutTransportTest, DropsCommandsWithALogLine) {
    auto e = testing_support::makeTestEngine();
    engine::NativeBridge::of(*e).send("onReady", "");
    EXPECT_TRUE(e->log().contains("no native layer"));
}
