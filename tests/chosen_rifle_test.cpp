// The rifle bought and chosen in the gun shop is the one the next mission hands the player: a
// new profile buys the second rifle from the main menu, starts the first level, and finds that
// rifle's model on the rig and its handling (fire interval, bolt time, magazine, scope) on the
// rifle. The level is the game's rig and counters on the game's data.

#include "bridge/client_ide_message.h"
#include "core/brawn_manager.h"
#include "engine/data/base64.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/scripted_transport.h"
#include "engine/render/picture.h"
#include "engine/widgets/button.h"
#include "rifle/general.h"
#include "rifle/gun.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/gun_shop_panel.h"
#include "ui/main_panel.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::the;

// Common start of the paths to the four rifle models; level() appends 1 to 4. The "@rig" part
// matches the id that level() gives the player object, so the two must change together.
constexpr const char* RifleModels = "@rig/Head/FPSCamera/SniperRifle/Body/Gun";

// Builds a small Level1 as JSON text: the player rig, a General whose Gun1 to Gun4 fields point at
// the rig's models, and a GameScene object.
std::string level() {
    std::string models;
    // The comma goes before every entry but the first, since JSON allows none after the last.
    for (int n = 1; n <= 4; ++n)
        models += std::string(n > 1 ? ", " : "") + "\"Gun" + std::to_string(n) + "\": \"" + RifleModels +
                  std::to_string(n) + "\"";
    return R"({"objects": [
        {"id": "rig", "name": "Player", "template": "Rigs/Player", "position": [0, 1, 0]},
        {"name": "Counters", "components": {"General": {)" +
           models + R"(}}},
        {"name": "GameScene", "components": {"GameScene": {}}}]})";
}

// Runs the whole path in one engine: menu, shop, purchase, level choice and mission. The steps
// depend on one another, so the ones that later checks rest on use ASSERT and end the test early.
TEST(ChosenRifle, TheRifleBoughtInTheShopIsTheOneCarriedIntoTheNextMission) {
    testing_support::TempFolder data;
    const auto assets = testing_support::gameAssets();
    for (const char* folder : {"templates", "anim", "publisher"})
        data.copyFolder(assets / folder, folder);
    data.copyFolder(assets / "scenes", "scenes");
    std::filesystem::copy_file(assets / "layers.json", data.path() / "layers.json");
    // Written after the copy so that it replaces the game's own Level1 in the temporary folder,
    // leaving the real assets untouched.
    data.write("scenes/Level1.json", level());
    data.write("build.json", R"({"scenes": ["MainMenu", "Level1"]})");

    auto e = testing_support::makeTestEngine({.assetsDir = data.path()});
    auto& layer = engine::ScriptedTransport::install(*e);
    // Both answers are registered before the component is added and the menu loads, so a request
    // made during start-up already has its reply.
    layer.answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", "{}"});
    // Sixteen pixels of four bytes each, 64 bytes in all, every one 200.
    std::vector<std::uint8_t> grey(4 * 4 * 4, 200);
    layer.answer("CustomizeImg", {ClientIdeMessage::ObjectName, "callImgArr",
                                  "3_QVR_" + engine::encodeBase64(engine::Picture(4, 4, grey).encodePng())});
    e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    testing_support::runFrames(*e, 30);
    // The purchase uses up these coins exactly, so the zero balance asserted below shows that it
    // went through.
    BrawnManager::Instance().Coins(800);

    UIManager& ui = UIManager::Instance();
    MainPanel& main = the(ui.GetPanel<MainPanel>());
    the(main.shopBtn).click();
    testing_support::runFrames(*e, 30);
    GunShopPanel& shop = the(ui.GetPanel<GunShopPanel>());
    // One step on from the first rifle selects the second, the one bought next.
    the(shop.NextBtn).click();
    the(shop.buyBtn).click();
    ASSERT_EQ(BrawnManager::Instance().Coins(), 0);
    ui.HideAll("MainPanel");
    testing_support::runFrames(*e, 60);

    the(main.playOneBtn).click();
    testing_support::runFrames(*e, 30);
    the(the(the(ui.GetPanel("LevelPanel")).object().findChild("Form/Window/Page1/Level1"))
            .getComponent<engine::Button>())
        .click();
    // Waits up to 600 frames, ten seconds of game time, and stops as soon as the level is active.
    // The ASSERT after it tells a level that never loaded from one with the wrong rifle.
    for (int i = 0; i < 600 && e->scenes().activeName() != "Level1"; ++i)
        e->frame(1.0 / 60.0);
    ASSERT_EQ(e->scenes().activeName(), "Level1");
    testing_support::runFrames(*e, 5);

    const General& counters = the(e->findComponents<General>().at(0));
    // All four models are checked, because a second one left active would also be wrong.
    EXPECT_FALSE(the(counters.Gun1).activeSelf());
    EXPECT_TRUE(the(counters.Gun2).activeSelf()) << "the Night Owl";
    EXPECT_FALSE(the(counters.Gun3).activeSelf());
    EXPECT_FALSE(the(counters.Gun4).activeSelf());
    const Gun& rifle = the(e->findComponents<Gun>().at(0));
    // These four values repeat the second row of the table in the next test, so a change to that
    // rifle's handling has to be made in both places.
    EXPECT_FLOAT_EQ(rifle.FireRate, 0.15f);
    EXPECT_FLOAT_EQ(rifle.CooldownTime, 0.45f);
    EXPECT_EQ(rifle.ClipSize, 7);
    EXPECT_EQ(rifle.CrosshairZoom.path, "Scope/Reticle2");
    // The log belongs to the engine used throughout, so an error captured in the menu or the shop
    // fails the test as well.
    for (const engine::Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

} // namespace

// Leaves out the shop and the level: a lone rifle has its four models switched on in turn, and the
// same Gun must take on the handling of each.
TEST(ChosenRifle, EachOfTheFourLooksHandsTheRifleItsOwnHandling) {
    auto e = testing_support::makeTestEngine();
    engine::SceneObject& rifle = the(e->scenes().instantiate("Rifles/SniperRifle"));
    // Gives the new rifle a frame to start before its models are switched.
    testing_support::runFrames(*e, 1);
    Gun& gun = the(rifle.getComponent<Gun>());
    struct Handling {
        float fireRate, cooldown, kick;
        int clip;
        std::size_t magnifications;
        const char* scope;
    };
    // Quicker bolts for the lighter rifles, more kick and fewer rounds for the heavier ones, and
    // each its own reticle.
    const Handling expected[] = {{0.2f, 0.8f, 10, 5, 5, "Scope/Reticle"},
                                 {0.15f, 0.45f, 7, 7, 4, "Scope/Reticle2"},
                                 {0.3f, 1.1f, 12, 4, 6, "Scope/Reticle3"},
                                 {0.4f, 1.4f, 16, 3, 5, "Scope/Reticle4"}};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Switching all four off first makes the next activation a real change, even for a model
        // that was already on, and leaves just one active.
        for (int m = 1; m <= 4; ++m)
            the(rifle.findChild("Body/Gun" + std::to_string(m))).setActive(false);
        the(rifle.findChild("Body/Gun" + std::to_string(n))).setActive(true);
        const Handling& h = expected[n - 1];
        // No frame runs between the activation and these checks, so the handling has to be applied
        // during setActive itself.
        EXPECT_FLOAT_EQ(gun.FireRate, h.fireRate);
        EXPECT_FLOAT_EQ(gun.CooldownTime, h.cooldown);
        EXPECT_FLOAT_EQ(gun.KickPower, h.kick);
        EXPECT_EQ(gun.ClipSize, h.clip);
        // The rounds loaded must follow the new size: going from the second rifle to the third
        // takes Clip from 7 to 4.
        EXPECT_EQ(gun.Clip, h.clip) << "a full magazine";
        EXPECT_EQ(gun.ZoomFOVLists.size(), h.magnifications);
        EXPECT_EQ(gun.CrosshairZoom.path, h.scope);
    }
}
