/*
 * Runs the loader against a local HTTP server and a scripted publisher layer, from the question
 * for the paths to the opened scene. The fixture writes a start scene with a receiver, a bar and a
 * loader, and serves one bundle that contains the next scene. Each test scripts the paths first,
 * loads the start scene and then runs frames until the outcome can be read from the scene name,
 * the log and the request count.
 */
#include "bridge/client_ide_message.h"
#include "bridge/load_from_file_example.h"
#include "engine/data/base64.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/scripted_transport.h"
#include "engine/widgets/image.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::the;

struct BundleStart : ::testing::Test {
    BundleStart() {
        assets.write("build.json", R"({"scenes": ["BundleStart"]})");
        assets.write("scenes/BundleStart.json", R"({"objects": [
            {"name": "ClientIdeMessage", "components": {"ClientIdeMessage": {}}},
            {"id": "bar", "name": "Bar", "components": {"Image": {"fillAmount": 0}}},
            {"name": "Loader", "components": {"LoadFromFileExample": {"sceneName": "Bonus", "LodingImage": "@bar"}}}]})");
        const std::string scene = R"({"objects": [{"name": "FromTheBundle"}]})";
        // The bundle is a JSON object that maps file paths to base64 contents; here it holds the
        // one scene the loader is told to open.
        server.on("/bonus.bundle",
                  {200,
                   R"({"files": {"scenes/Bonus.json": ")" +
                       engine::encodeBase64(std::vector<std::uint8_t>(scene.begin(), scene.end())) + R"("}})",
                   {},
                   false,
                   false});
        layer = &engine::ScriptedTransport::install(*e);
    }
    // Must be called before the start scene is loaded, because the loader asks for its paths as
    // soon as it starts.
    void paths(const std::string& joined) {
        layer->answer("onAbPath", {ClientIdeMessage::ObjectName, "callAbPath", joined});
    }
    void run(double seconds) {
        // One second makes 60 frames; the short sleep in each gives the server real time to
        // answer, which simulated frame time alone would not.
        for (int i = 0; i < seconds * 60; ++i) {
            e->frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testing_support::TempFolder assets, data;
    testing_support::LoopbackHttpServer server;
    // Declared after the folders and the server, so it is destroyed before them.
    std::unique_ptr<engine::Engine> e =
        testing_support::makeTestEngine({.assetsDir = assets.path(), .dataDir = data.path()});
    engine::ScriptedTransport* layer = nullptr;
};

TEST_F(BundleStart, AnEmptyFirstPathIsSkippedAndTheSceneOpensOnceTheOtherIsLoaded) {
    // The leading line break makes the first of the two paths empty.
    paths("\n" + server.address("/bonus.bundle"));
    ASSERT_TRUE(e->scenes().loadNow("BundleStart"));
    auto* bar = the(e->find("Bar")).getComponent<engine::Image>();
    ASSERT_TRUE(bar);
    // Stops as soon as the scene changes, and after 600 frames at the latest, so a load that hangs
    // fails the test instead of blocking it.
    for (int i = 0; i < 600 && e->scenes().activeName() == "BundleStart"; ++i) {
        e->frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(e->scenes().activeName(), "Bonus");
    EXPECT_TRUE(e->find("FromTheBundle"));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"onReady", "onAbPath"}));
    EXPECT_TRUE(e->log().contains("AB包加载完成"));
}

TEST_F(BundleStart, NoPathsOrAFailingBundleLeaveTheStartSceneAsItIs) {
    paths("");
    ASSERT_TRUE(e->scenes().loadNow("BundleStart"));
    run(1);
    EXPECT_EQ(e->scenes().activeName(), "BundleStart");

    paths(server.address("/missing.bundle") + "\n" + server.address("/bonus.bundle"));
    ASSERT_TRUE(e->scenes().loadNow("BundleStart"));
    run(1);
    EXPECT_EQ(e->scenes().activeName(), "BundleStart");
    EXPECT_TRUE(e->log().contains("404"));
    EXPECT_EQ(server.requests(), 1); // the first failure stops the loading
}

} // namespace
