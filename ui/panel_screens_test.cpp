// The in-game panels and the dialogs drawn by the real renderer over a small mission view, in
// English and in Chinese. Each frame is saved under the build tree for people to look at, and
// checked loosely: the title's glyphs are there and the main button shows its colour.

#include "bridge/client_ide_message.h"
#include "bridge/language_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/scripted_transport.h"
#include "engine/render/render_test_support.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/test_engine.h"
#include "ui/fd_panel.h"
#include "ui/fdy_panel.h"
#include "ui/gun_shop_panel.h"
#include "ui/msg_panel.h"
#include "ui/shop_panel.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"

#include <filesystem>
#include <functional>

namespace {

using namespace engine;
using namespace render_testing;
namespace fs = std::filesystem;

struct Screen {
    const char* panel;
    Rect title;  // reference-canvas rect where the title's glyphs stand
    Vec2 button; // a point on the main button's face, clear of its label
    Color buttonColor;
    std::function<void(BasePanel&)> fill; // what a caller puts in after showing it
    bool fillAfterInit = false;           // a player's step on the set-up panel, not a caller's
    const char* shot = nullptr;           // the picture's name, when not the panel's
};

const Color Green{0.184f, 0.682f, 0.369f, 1};
const Color Orange{0.941f, 0.541f, 0.110f, 1};
const Color RimmedOrange{0.95f, 0.61f, 0.24f, 1}; // a round button's face under its light rim

// A dialog window of this size, centred: its title bar's middle, clear of the close button.
Rect titleOf(float width, float height) {
    const float top = 540 + height / 2;
    return {{960 - width / 2 + 140, top - 110}, {960 + width / 2 - 140, top - 10}};
}

// The tap-to-open gift in look `index`.
Screen giftLook(int index, const char* shot) {
    return {"FDPanel",
            titleOf(1000, 900),
            {960 - 210 + 60, 190 - 45},
            Orange,
            [index](BasePanel& p) {
                if (auto* gift = dynamic_cast<FDPanel*>(&p)) gift->ShowLook(index);
            },
            true,
            shot};
}

bool chinese() {
    return LanguageManager::mLanguage == Language::Chinese;
}

const Screen Screens[] = {
    {"ExitPanel", titleOf(980, 640), {730 - 210 + 60, 315 - 45}, Green, nullptr},
    {"LogoutPanel", titleOf(980, 640), {730 - 210 + 60, 315 - 45}, Green, nullptr},
    {"MsgPanel",
     titleOf(900, 520),
     {960 - 200 + 60, 380 - 45},
     Green,
     [](BasePanel& p) {
         if (auto* box = dynamic_cast<MsgPanel*>(&p); box && box->message)
             box->message->text = chinese() ? "购买商品成功!" : "Buy item successful!";
     }},
    {"TipsPanel",
     titleOf(820, 660),
     {960 - 210 + 60, 300 - 45},
     Green,
     [](BasePanel& p) {
         if (auto* tips = dynamic_cast<TipsPanel*>(&p)) tips->UpdateContext(1, 2000, nullptr);
     }},
    {"SidebarPanel", titleOf(940, 600), {960 - 210 + 60, 335 - 45}, Green, nullptr},
    {"GetCoinsPanel", titleOf(1000, 700), {1185 - 195 + 60, 285 - 45}, Green, nullptr},
    {"BrawnPanel", titleOf(1000, 700), {1185 - 195 + 60, 285 - 45}, Green, nullptr},
    {"UnlockPanel", titleOf(1000, 700), {1185 - 195 + 60, 285 - 45}, Green, nullptr},
    {"GamePanel", {{1386, 930}, {1622, 1040}}, {1818 - 30, 988 - 30}, RimmedOrange, nullptr},
    {"PausePanel", titleOf(860, 660), {960 - 300 + 60, 495 - 45}, Orange, nullptr},
    {"GunShopPanel",
     titleOf(1500, 900),
     {1350 - 210 + 60, 185 - 45},
     Green,
     [](BasePanel& p) {
         if (auto* shop = dynamic_cast<GunShopPanel*>(&p)) shop->PageNext(); // a rifle for sale
     },
     true},
    {"SignPanel", titleOf(1500, 900), {435 - 105, 566}, Green, nullptr},
    {"TurnPanel", titleOf(1400, 900), {1310 - 210 + 50, 420 - 40}, Orange, nullptr},
    {"GirdPanel",
     titleOf(1400, 900),
     {1350 - 210 + 60, 290 - 45},
     Green,
     [](BasePanel& p) { // two boxes opened before: their prizes, and the video's button
         p.engine().prefs().setInt("GirdBox4", 1);
         p.engine().prefs().setInt("GirdBox8", 1);
     }},
    {"SummaGiftPanel", titleOf(1000, 800), {960 - 220 + 60, 235 - 45}, Green, nullptr},
    giftLook(0, "FDPanelLuckyBag"),
    giftLook(1, "FDPanelChest"),
    giftLook(2, "FDPanelBalloon"),
    giftLook(3, "FDPanelShake"),
    {"FDYPanel", titleOf(1000, 860), {960 - 210 + 60, 210 - 45}, Orange, nullptr},
    {"FDYPanel",
     {{880, 960}, {1040, 1060}},
     {960 - 95, 1010},
     {0.07f, 0.1f, 0.14f, 1},
     [](BasePanel& p) {
         if (auto* rain = dynamic_cast<FDYPanel*>(&p); rain && rain->openBtn) rain->openBtn->click();
     },
     true,
     "FDYPanelRain"},
    {"SkinShopPanel", titleOf(1500, 900), {705, 317}, Green, nullptr},
    {"UnlockSkinShopPanel", titleOf(1500, 900), {705, 317}, Orange, nullptr},
    {"ShopPanel", titleOf(1500, 900), {880, 317}, Green, nullptr},
    {"ShopPanel",
     titleOf(1500, 900),
     {600, 317},
     Green,
     [](BasePanel& p) {
         if (auto* shop = dynamic_cast<ShopPanel*>(&p); shop && shop->wearBtn) shop->wearBtn->click();
     },
     true,
     "ShopPanelWear"},
    {"CarShopPanel", titleOf(1500, 900), {830, 140}, Green, nullptr},
    {"WinPanel", titleOf(1040, 700), {1280 - 165 + 60, 285 - 45}, Green, nullptr},
    {"LostPanel", titleOf(1040, 700), {1145 - 205 + 60, 285 - 45}, Orange, nullptr},
};

void PrintTo(const Screen& screen, std::ostream* os) {
    *os << (screen.shot ? screen.shot : screen.panel);
}

// Pixels of a reference-canvas rect of the frame brighter than a glyph's edge.
int brightPixels(const Picture& frame, const Rect& canvas) {
    const float sx = static_cast<float>(frame.width()) / 1920, sy = static_cast<float>(frame.height()) / 1080;
    int count = 0;
    for (int y = static_cast<int>((1080 - canvas.max.y) * sy);
         y < static_cast<int>((1080 - canvas.min.y) * sy); ++y)
        for (int x = static_cast<int>(canvas.min.x * sx); x < static_cast<int>(canvas.max.x * sx); ++x) {
            const std::uint8_t* p =
                &frame.pixels()[(std::size_t(y) * std::size_t(frame.width()) + std::size_t(x)) * 4];
            if (brightness({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}) > 0.6f) ++count;
        }
    return count;
}

class PanelScreens : public RenderFixture,
                     public ::testing::WithParamInterface<std::tuple<Screen, Language>> {
protected:
    void SetUp() override {
        assets.copyFolder(testing_support::gameAssets() / "templates/UI", "templates/UI");
        assets.write("build.json", "[]");
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        engine->addModule<WidgetRenderer>(*engine, *window);
        ScriptedTransport& layer = ScriptedTransport::install(*engine);
        layer.answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", R"({"showExit": true})"});
        engine->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
        // A mission view behind the panels: sky, ground and a few buildings.
        settings();
        addSun({0.4f, -1, 0.6f});
        addCamera("View", {0, 6, -30}, {0, -0.1f, 1});
        addShape("Ground", {0, -0.5f, 60}, {400, 1, 400}, {0.36f, 0.45f, 0.3f, 1});
        for (int i = 0; i < 6; ++i)
            addShape("Block" + std::to_string(i),
                     {-40.0f + 16 * static_cast<float>(i), 6, 80.0f + 9 * static_cast<float>(i % 3)},
                     {10, 12.0f + 4 * static_cast<float>(i % 3), 10}, {0.62f, 0.58f, 0.52f, 1});
        LanguageManager::mLanguage = std::get<1>(GetParam());
    }
    void TearDown() override {
        LanguageManager::mLanguage = Language::English;
        RenderFixture::TearDown();
    }
};

TEST_P(PanelScreens, LooksRight) {
    const Screen& screen = std::get<0>(GetParam());
    const bool zh = std::get<1>(GetParam()) == Language::Chinese;
    BasePanel* panel = UIManager::Instance().ShowPanel(screen.panel);
    ASSERT_TRUE(panel);
    if (screen.fill && !screen.fillAfterInit) screen.fill(*panel);
    engine->frame(1.0 / 60.0);
    if (screen.fill && screen.fillAfterInit) screen.fill(*panel);
    testing_support::runFramesUndrawn(*engine, 89); // pop-in and button bounce settle
    std::shared_ptr<Picture> f = frame();
    ASSERT_TRUE(f);

    const fs::path folder = fs::path(SNIPER_SCREENSHOT_DIR) / "ingame";
    fs::create_directories(folder);
    f->savePng(folder /
               (std::string(screen.shot ? screen.shot : screen.panel) + (zh ? "_zh" : "_en") + ".png"));

    EXPECT_GT(brightPixels(*f, screen.title), 200) << "the title's glyphs";
    Color face = sample(*f, screen.button.x / 1920, 1 - screen.button.y / 1080);
    EXPECT_LT(difference(face, screen.buttonColor), 0.12f) << face.r << " " << face.g << " " << face.b;
}

std::string nameOf(const ::testing::TestParamInfo<std::tuple<Screen, Language>>& p) {
    const Screen& screen = std::get<0>(p.param);
    return std::string(screen.shot ? screen.shot : screen.panel) +
           (std::get<1>(p.param) == Language::Chinese ? "Chinese" : "English");
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelScreens,
                         ::testing::Combine(::testing::ValuesIn(Screens),
                                            ::testing::Values(Language::English, Language::Chinese)),
                         nameOf);

} // namespace
