// Pictures of every menu panel as a player sees them, in English and in Chinese, on 16:9, 20:9
// and 4:3 windows and a tall one: the real scenes drawn offscreen and saved under the build tree
// (screenshots/), then checked by structure (which colour is roughly where), never pixel by pixel.

#include "bridge/language_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/test_engine.h"
#include "ui/level_panel.h"
#include "ui/load_panel.h"
#include "ui/main_panel.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"

#include "tests/support/present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using render_testing::brightness;
using render_testing::sample;

using testing_support::the;

// Amber, orange and the like: the bar's fill and the play button.
bool warm(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.4f && c.b < c.g - 0.2f;
}
bool green(const engine::Color& c) {
    return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.1f;
}

// Pixels per canvas unit: the layouts keep the reference height on windows wider than 16:9 and
// the reference width on narrower ones (4:3, or a tall window).
float canvasScale(const engine::Picture& p) {
    return std::min(static_cast<float>(p.width()) / 1920, static_cast<float>(p.height()) / 1080);
}

// The colour around a point given in canvas units from the screen's centre (y up).
engine::Color near(const engine::Picture& p, float x, float y, int radius = 2) {
    const float scale = canvasScale(p);
    return sample(p, 0.5f + x * scale / static_cast<float>(p.width()),
                  0.5f - y * scale / static_cast<float>(p.height()), radius);
}

// The same for what is anchored to the bottom edge: `up` canvas units above it.
engine::Color nearBottom(const engine::Picture& p, float x, float up, int radius = 2) {
    const float scale = canvasScale(p);
    return sample(p, 0.5f + x * scale / static_cast<float>(p.width()),
                  1 - up * scale / static_cast<float>(p.height()), radius);
}

// The row (0..1 from the top) of a height in canvas units above the centre, or, negative, of a
// depth below the top edge.
float rowAt(const engine::Picture& p, float units) {
    const float h = static_cast<float>(p.height());
    return units >= 0 ? 0.5f - units * canvasScale(p) / h : -units * canvasScale(p) / h;
}

// The rightmost pixel of a row brighter than `threshold`, in canvas units from the centre.
float rightmostBright(const engine::Picture& p, float v, float threshold) {
    for (float u = 1; u >= 0.5f; u -= 1.0f / static_cast<float>(p.width()))
        if (brightness(sample(p, u, v, 0)) > threshold)
            return (u - 0.5f) * static_cast<float>(p.width()) / canvasScale(p);
    return 0;
}

// The brightest pixel of a row between two fractions of the width: is any text there?
float brightestOnRow(const engine::Picture& p, float v, float u0, float u1) {
    float best = 0;
    for (float u = u0; u <= u1; u += 1.0f / static_cast<float>(p.width()))
        best = std::max(best, brightness(sample(p, u, v, 0)));
    return best;
}

struct Shots {
    std::map<std::string, std::shared_ptr<engine::Picture>> taken;
    std::string mainTitle; // the main menu's title as its text shows it
};

// Plays the menu flow in a hidden window of the given size and keeps a frame of each panel.
Shots playThrough(Language language, int width, int height) {
    // The device's language, which the start scene's language manager reads.
    auto e = testing_support::makeTestEngine({.language = language == Language::Chinese ? "zh_CN" : "en_US"});
    engine::WindowOptions options;
    options.visible = false;
    options.width = width;
    options.height = height;
    auto& window = e->addModule<engine::Window>(*e, options);
    engine::Input::of(*e);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    e->addModule<engine::WidgetRenderer>(*e, window);

    const std::string folder = std::string(SNIPER_SCREENSHOT_DIR) + "/" +
                               (language == Language::Chinese ? "zh" : "en") + "-" + std::to_string(width) +
                               "x" + std::to_string(height);
    std::filesystem::create_directories(folder);
    Shots shots;
    // Only the kept frames are drawn.
    auto seconds = [&](double s) { testing_support::runFramesUndrawn(*e, static_cast<int>(s * 60 + 0.5)); };
    auto shoot = [&](const std::string& name) {
        e->frame(1.0 / 60.0);
        std::shared_ptr<engine::Picture> picture = renderer.capture();
        window.present();
        picture->savePng(folder + "/" + name + ".png");
        shots.taken[name] = picture;
    };
    UIManager::Instance(); // the canvas, before the first scene refits it
    e->scenes().loadNow("Start");
    seconds(1.8);
    shoot("StartPanel");
    for (int i = 0; i < 600 && e->scenes().activeName() != "MainMenu"; ++i)
        testing_support::runFramesUndrawn(*e, 1);
    seconds(1.5);
    shoot("MainPanel");
    MainPanel& main = the(UIManager::Instance().GetPanel<MainPanel>());
    shots.mainTitle = the(the(main.object().findChild("Form/Title")).getComponent<engine::Text>()).text;
    // The reward screens and the gun shop, each opened from its button and closed again.
    const std::pair<engine::Ref<engine::Button>, const char*> screens[] = {
        {main.shopBtn, "GunShopPanel"},   {main.signBtn, "SignPanel"}, {main.turnBtn, "TurnPanel"},
        {main.packBtn, "SummaGiftPanel"}, {main.girdBtn, "GirdPanel"},
    };
    for (const auto& [button, panel] : screens) {
        the(button).click();
        seconds(1.2);
        shoot(panel);
        UIManager::Instance().HidePanel(panel);
        seconds(0.8);
    }
    the(main.settingBtn).click();
    seconds(0.8);
    shoot("SettingPanel");
    the(the(UIManager::Instance().GetPanel<SettingPanel>()).closeBtn).click();
    seconds(0.8);
    the(main.playOneBtn).click();
    seconds(1);
    shoot("LevelPanel");
    LevelPanel& levels = the(UIManager::Instance().GetPanel<LevelPanel>());
    levels.PageNext();
    seconds(0.2);
    shoot("LevelPanelPage2");
    levels.PagePrev();
    seconds(0.1);
    the(the(levels.levelButtons[0]).getComponent<engine::Button>()).click();
    seconds(1.6);
    shoot("LoadPanel");
    LanguageManager::mLanguage = Language::English;
    return shots;
}

// What every run must show, whatever its language and window.
void checkPanels(const Shots& shots, const std::string& run) {
    auto shot = [&](const char* name) -> const engine::Picture& { return the(shots.taken.at(name).get()); };

    const engine::Picture& start = shot("StartPanel");
    EXPECT_TRUE(render_testing::nearlyBlack(sample(start, 0.03f, 0.05f))) << run;
    EXPECT_TRUE(warm(nearBottom(start, -560, 150))) << run;                       // the bar's filled start
    EXPECT_LT(brightness(nearBottom(start, 560, 150)), 0.3f) << run;              // not yet full
    EXPECT_GT(brightestOnRow(start, rowAt(start, 110), 0.3f, 0.7f), 0.8f) << run; // the title

    const engine::Picture& main = shot("MainPanel");
    EXPECT_TRUE(warm(nearBottom(main, -200, 180))) << run; // PLAY, below its label
    EXPECT_TRUE(render_testing::nearlyBlack(sample(main, 0.5f, 0.97f))) << run;
    EXPECT_GT(brightestOnRow(main, rowAt(main, -67), 0.9f, 0.99f), 0.8f)
        << run; // the settings gear, top right
    EXPECT_GT(brightestOnRow(main, rowAt(main, 150), 0.3f, 0.7f), 0.8f) << run; // the title
    // The title ends well left of the gun shop's button, whose left edge is 686 units right of
    // the centre on every window narrower than 16:9 and further out on wider ones.
    EXPECT_LT(rightmostBright(main, rowAt(main, 150), 0.8f), 640) << run;

    // Every reward screen and the shop stand centred over the menu: their title bars' colour
    // at the top middle, whichever window.
    for (const char* panel : {"GunShopPanel", "SignPanel", "TurnPanel", "SummaGiftPanel", "GirdPanel"})
        EXPECT_NE(shot(panel).pixels(), shot("MainPanel").pixels()) << run << " " << panel;

    const engine::Picture& settings = shot("SettingPanel");
    EXPECT_TRUE(green(near(settings, 200, 190))) << run; // music on
    EXPECT_TRUE(green(near(settings, 200, 40))) << run;  // sound on

    const engine::Picture& levels = shot("LevelPanel");
    // The top-left corners of levels 1 and 2: the second is dimmed under its lock.
    const engine::Color one = near(levels, -470, 175), two = near(levels, -100, 175);
    EXPECT_GT(brightness(one), brightness(two) + 0.1f) << run;
    EXPECT_GT(one.b, one.r + 0.1f) << run; // level 1's blue
    EXPECT_NE(shot("LevelPanelPage2").pixels(), levels.pixels()) << run;

    const engine::Picture& loading = shot("LoadPanel");
    EXPECT_FALSE(render_testing::nearlyBlack(sample(loading, 0.5f, 0.1f))) << run; // its backdrop
    EXPECT_TRUE(warm(nearBottom(loading, -560, 150))) << run;
}

TEST(PanelScreenshots, EnglishOnASixteenByNineWindow) {
    Shots shots = playThrough(Language::English, 1280, 720);
    checkPanels(shots, "en");
    EXPECT_EQ(shots.mainTitle, "TWELVE ROOFTOPS");
}

TEST(PanelScreenshots, ChineseOnASixteenByNineWindow) {
    Shots shots = playThrough(Language::Chinese, 1280, 720);
    checkPanels(shots, "zh");
    EXPECT_EQ(shots.mainTitle, "十二座屋顶");
}

TEST(PanelScreenshots, EnglishOnAWidePhone) {
    checkPanels(playThrough(Language::English, 1600, 720), "wide");
}

TEST(PanelScreenshots, EnglishOnAFourByThreeWindow) {
    checkPanels(playThrough(Language::English, 960, 720), "4:3");
}

TEST(PanelScreenshots, ChineseInATallWindow) {
    checkPanels(playThrough(Language::Chinese, 720, 1280), "tall");
}

} // namespace
