/*
 * Exercises Downloads through a real engine and a local HTTP server, covering whole bodies, each
 * kind of failure, cancelling and shutdown. The fixture's fetch starts a transfer and then runs
 * frames until the callback fills an optional, since transfers advance only inside a frame.
 */
#include "engine/platform/downloads.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using Server = testing_support::LoopbackHttpServer;

struct DownloadsTest : ::testing::Test {
    // Frames (with a real pause between them, as a window's frames have) until `result` came.
    void until(const std::optional<engine::DownloadResult>& result, double seconds = 10) {
        // The limit is measured in real time, not frames, because the server answers at its own
        // pace.
        auto give = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!result && std::chrono::steady_clock::now() < give) {
            e->frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(result) << "no answer in time";
    }
    std::optional<engine::DownloadResult> fetch(const std::string& address,
                                                engine::DownloadLimits limits = {}) {
        // The callback writes to this local by reference, which works because the function stays
        // here until the answer has come or the wait has run out.
        std::optional<engine::DownloadResult> got;
        engine::Downloads::of(*e).fetch(
            address, [&](engine::DownloadResult r) { got = std::move(r); }, limits);
        EXPECT_FALSE(got); // never from inside the call
        until(got);
        return got;
    }

    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    Server server;
};

TEST_F(DownloadsTest, ABodyArrivesWholeAndOnTheMainLoop) {
    std::string body(300000, '\0');
    // The cast keeps the low byte, so the pattern runs through all 256 values: at index 37, 259
    // becomes 3. Zero bytes inside the body show that it is not handled as a C string.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    server.on("/big.bin", {200, body, {}, false, false});
    auto got = fetch(server.address("/big.bin"));
    ASSERT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()), body);
    EXPECT_EQ(engine::Downloads::of(*e).running(), 0u);
}

TEST_F(DownloadsTest, EveryFailureEndsWithAnErrorAndNoBody) {
    server.on("/large", {200, std::string(5000, 'x'), {}, false, false});
    server.on("/large-unsized", {200, std::string(5000, 'x'), {}, false, true});
    server.on("/stall", {200, "", {}, true, false});
    server.on("/to-file", {302, "", {{"Location", "file:///etc/passwd"}}, false, false});
    server.on("/to-ftp", {302, "", {{"Location", "ftp://127.0.0.1/x"}}, false, false});
    // These limits hold for every case below: 5000 bytes exceed the cap of 4096, and half a second
    // keeps the stalled reply from slowing the test.
    engine::DownloadLimits small;
    small.maxBytes = 4096;
    small.timeoutSeconds = 0.5;
    struct Case {
        std::string address;
        const char* error; // part of the error text
    } cases[] = {
        {server.address("/missing"), "404"},
        {server.address("/large"), "larger than 4096"},
        {server.address("/large-unsized"), "larger than 4096"},
        {server.address("/stall"), "timed out"},
        {server.address("/to-file"), "file"},
        {server.address("/to-ftp"), "ftp"},
        {"file:///etc/passwd", "only http and https"},
        {"FTP://127.0.0.1/x", "only http and https"},
        {"", "only http and https"},
        {"http://127.0.0.1:1/closed", ""},
    };
    for (const Case& c : cases) {
        auto got = fetch(c.address, small);
        EXPECT_FALSE(got->ok) << c.address;
        EXPECT_TRUE(got->body.empty()) << c.address;
        EXPECT_FALSE(got->error.empty()) << c.address;
        // Only part of the text is compared, since some of the messages come from libcurl.
        EXPECT_NE(got->error.find(c.error), std::string::npos) << c.address << ": " << got->error;
    }
}

TEST_F(DownloadsTest, ACancelledTransferNeverAnswersAndAnEndedEngineLetsItsTransfersGo) {
    server.on("/stall", {200, "", {}, true, false});
    bool answered = false;
    engine::Downloads& downloads = engine::Downloads::of(*e);
    engine::DownloadId id =
        downloads.fetch(server.address("/stall"), [&](engine::DownloadResult) { answered = true; });
    testing_support::runFrames(*e, 5);
    // Five frames leave the transfer open, so the cancel below acts on one that is really running.
    EXPECT_EQ(downloads.running(), 1u);
    downloads.cancel(id);
    EXPECT_EQ(downloads.running(), 0u);
    // More frames give a wrongly kept transfer the chance to answer.
    testing_support::runFrames(*e, 5);
    EXPECT_FALSE(answered);
    downloads.fetch(server.address("/stall"), [&](engine::DownloadResult) { answered = true; });
    testing_support::runFrames(*e, 2);
    // The downloads reference dies with the engine and must not be used after this.
    e.reset(); // a transfer still running is released with the engine, unanswered
    EXPECT_FALSE(answered);
}

} // namespace
