/*
 * Renders a wall with the publisher's screen over it and checks colours at chosen points of the
 * picture. The set-up joins the receiver object to a desktop publisher as transport, so the test
 * goes through the same ClientIdeSystem calls as the game.
 */
#include "bridge/client_ide.h"
#include "bridge/client_ide_message.h"
#include "bridge/client_ide_system.h"
#include "bridge/desktop_publisher.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/native_bridge.h"
#include "engine/render/render_test_support.h"

using namespace render_testing;

namespace {

class PublisherScreenTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base set-up only leaves that function, so it is checked here before the
        // engine and window are used.
        if (IsSkipped()) return;
        engine->addModule<engine::Overlay>(*engine, *window);
        engine->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
        engine::NativeBridge::of(*engine).setTransport(
            std::make_unique<DesktopPublisher>(*engine, PublisherConfig{}, true));
        addCamera("Camera", {0, 1, -5}, {0, 0, 1});
        addShape("Wall", {0, 1, 3}, {20, 10, 1}, engine::Color{0.2f, 0.6f, 0.9f, 1});
    }
};

} // namespace

TEST_F(PublisherScreenTest, ARewardBreakCoversTheGameWithItsButtons) {
    std::shared_ptr<engine::Picture> before = frame();
    ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [](bool) {});
    ClientIdeSystem::Control(ClientIde::Toast, "Reward on its way");
    std::shared_ptr<engine::Picture> shown = frame();
    // The game behind is dimmed, the panel sits in the middle, Skip is lit and Finish is not yet.
    EXPECT_LT(brightness(sample(*shown, 0.05f, 0.05f)), brightness(sample(*before, 0.05f, 0.05f)) * 0.5f);
    // At 1280 x 720 these points are about (870, 475) and (410, 475), inside the Skip and Finish
    // boxes.
    engine::Color skip = sample(*shown, 0.68f, 0.66f);
    engine::Color finish = sample(*shown, 0.32f, 0.66f);
    EXPECT_GT(skip.r, skip.b + 0.3f);
    EXPECT_LT(difference(finish, engine::Color{0.35f, 0.37f, 0.42f, 1}), 0.1f);
}
