/*
 * Runs BundleCache against a local HTTP server and temporary folders, checking what gets loaded,
 * what stays on disk and how many requests were made. Each engine started by the fixture shares
 * the same data folder, so ending one and starting another stands for quitting and relaunching the
 * game. The load helper drives frames until the callback answers, because downloads and finished
 * unpacking are only noticed in a frame.
 */
#include "engine/data/assets.h"
#include "engine/data/base64.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/bundle_cache.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Reply = testing_support::LoopbackHttpServer::Reply;

std::string base64(const std::string& text) {
    return engine::encodeBase64(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// With "Bonus" and "X" this gives one file, scenes/Bonus.json, whose base64 content is a scene
// holding a single object named X. The object name tells the tests which bundle a scene came from.
std::string bundle(const std::string& sceneName, const std::string& objectName) {
    return R"({"files": {"scenes/)" + sceneName + R"(.json": ")" +
           base64(R"({"objects": [{"name": ")" + objectName + R"("}]})") + R"("}})";
}

struct BundleCacheTest : ::testing::Test {
    // The game itself lists no scenes, so a scene that loads later has to come from a bundle.
    BundleCacheTest() { assets.write("build.json", R"({"scenes": []})"); }
    std::unique_ptr<engine::Engine> start() {
        auto e = testing_support::makeTestEngine({.assetsDir = assets.path(), .dataDir = data.path()});
        return e;
    }
    // Loads and runs frames (with real pauses) until the answer; the error.
    std::string load(engine::Engine& e, const std::string& address, std::uint32_t version) {
        std::optional<std::string> answer;
        engine::BundleCache::of(e).load(address, version, [&](const std::string& error) { answer = error; });
        // Even a cache hit must wait for a frame, so nothing may have answered yet.
        EXPECT_FALSE(answer);
        // At most 5000 turns of at least a millisecond each, so a lost answer fails the test after
        // some seconds instead of hanging it.
        for (int i = 0; i < 5000 && !answer; ++i) {
            e.frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(answer) << "no answer";
        return answer.value_or("no answer");
    }
    // The search is recursive because a ".part" folder lies below bundles/<hash>/, not directly in
    // the data folder.
    bool halfBundlesLeft() const {
        for (const auto& entry : fs::recursive_directory_iterator(data.path()))
            if (entry.path().string().ends_with(".part")) return true;
        return false;
    }

    testing_support::TempFolder assets, data;
    testing_support::LoopbackHttpServer server;
};

TEST_F(BundleCacheTest, DownloadsOnceLoadsFromTheCacheAndDownloadsAgainForANewVersion) {
    server.on("/extra.bundle", {200, bundle("Bonus", "FromVersionOne"), {}, false, false});
    const std::string address = server.address("/extra.bundle");
    {
        auto e = start();
        ASSERT_TRUE(engine::BundleCache::of(*e).ready());
        EXPECT_EQ(load(*e, address, 1), "");
        EXPECT_EQ(server.requests(), 1);
        ASSERT_TRUE(e->scenes().loadNow("Bonus")); // the bundle's scene is found by name
        EXPECT_TRUE(e->find("FromVersionOne"));
    }
    {
        // A new engine has no memory of the first load, so the unchanged request count shows that
        // the folder on disk was used.
        auto e = start();
        EXPECT_EQ(load(*e, address, 1), "");
        EXPECT_EQ(server.requests(), 1); // from the cache
        ASSERT_TRUE(e->scenes().loadNow("Bonus"));
        EXPECT_TRUE(e->find("FromVersionOne"));
    }
    // The address stays the same and only the content changes; asking for version 2 is what causes
    // the second request.
    server.on("/extra.bundle", {200, bundle("Bonus", "FromVersionTwo"), {}, false, false});
    {
        auto e = start();
        EXPECT_EQ(load(*e, address, 2), "");
        EXPECT_EQ(server.requests(), 2);
        ASSERT_TRUE(e->scenes().loadNow("Bonus"));
        EXPECT_TRUE(e->find("FromVersionTwo"));
        EXPECT_FALSE(fs::exists(engine::BundleCache::of(*e).folderFor(address, 1))); // the old one went
    }
}

TEST_F(BundleCacheTest, ABundleCutShortIsNeverLoadedAndIsFetchedAgain) {
    server.on("/slow.bundle", {200, "", {}, true, false});
    const std::string address = server.address("/slow.bundle");
    {
        auto e = start();
        // The engine ends with the transfer still open, and a dropped load must not call back.
        engine::BundleCache::of(*e).load(address, 1, [](const std::string&) { ADD_FAILURE() << "answered"; });
        testing_support::runFrames(*e, 10);
    } // killed mid-download
    // Unpacking starts only once a download has succeeded, so there is nothing on disk yet.
    EXPECT_FALSE(halfBundlesLeft());

    // Killed mid-unpacking: a ".part" folder with half the files.
    server.on("/slow.bundle", {200, bundle("Bonus", "Whole"), {}, false, false});
    // The path is taken from a live engine that loads nothing, so the request count stays at one.
    fs::path folder;
    {
        auto e = start();
        folder = engine::BundleCache::of(*e).folderFor(address, 1);
    }
    // Builds the same name as partFolderFor, so that unpackBundle meets this folder as its own
    // leftover.
    fs::path part = folder;
    part += ".part";
    fs::create_directories(part / "scenes");
    std::ofstream(part / "scenes" / "Bonus.json") << R"({"objects": [{"name": "Ha)";
    {
        auto e = start();
        EXPECT_EQ(load(*e, address, 1), "");
        // One request from the killed download and one from this load.
        EXPECT_EQ(server.requests(), 2); // fetched again
        ASSERT_TRUE(e->scenes().loadNow("Bonus"));
        EXPECT_TRUE(e->find("Whole"));
    }
    EXPECT_FALSE(halfBundlesLeft());
}

// The last case puts a valid file before a bad one: the first is already written when the second
// is refused, so it shows that the partial folder is removed again.
TEST_F(BundleCacheTest, BrokenBundlesAreRefusedWholeAndLeaveNothing) {
    struct Case {
        std::string body;
        const char* error;
    } cases[] = {
        {"not json", "not a bundle"},
        {R"({"files": []})", "no \"files\""},
        {R"({"files": {"scenes/../../escape.json": "e30="}})", "not a scene"},
        {R"({"files": {"/etc/x": "e30="}})", "not a scene"},
        {R"({"files": {"code/run.sh": "e30="}})", "not a scene"},
        {R"({"files": {"scenes/A.json": "e30=", "scenes/B.json": 7}})", "not base64"},
    };
    auto e = start();
    int n = 0;
    for (const Case& c : cases) {
        // A separate path for each case gives each its own cache folder.
        const std::string path = "/broken" + std::to_string(n++);
        server.on(path, {200, c.body, {}, false, false});
        const std::string error = load(*e, server.address(path), 1);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.body << ": " << error;
        EXPECT_FALSE(fs::exists(engine::BundleCache::of(*e).folderFor(server.address(path), 1))) << c.body;
    }
    EXPECT_NE(load(*e, server.address("/missing"), 1).find("404"), std::string::npos);
    EXPECT_FALSE(halfBundlesLeft());
    EXPECT_FALSE(fs::exists(data.path() / "escape.json"));
    // A refused bundle must not become an asset root either.
    EXPECT_TRUE(e->assets().bundleRoots().empty());

    auto noData = testing_support::makeTestEngine();
    EXPECT_FALSE(engine::BundleCache::of(*noData).ready());
    // With no data folder the refusal comes before any download, so the server's reply to this
    // path does not matter.
    EXPECT_EQ(load(*noData, server.address("/broken0"), 1), "no data folder to keep bundles in");
}

} // namespace
