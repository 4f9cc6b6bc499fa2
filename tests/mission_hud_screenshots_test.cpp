// Pictures of the mission HUD over the range, in English on a 16:9 screen and in Chinese on a
// 20:9 phone, and of the classic pause, fail and quit screens, saved under the build tree
// (screenshots/hud-*.png). Checked by structure: the read-outs are drawn where they stand, no two parts
// overlap, the screens' buttons are big enough for a thumb and their labels are drawn inside them.

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/scroll_bar.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "engine/widgets/widgets.h"
#include "rifle/fps_input_controller_mobile.h"
#include "rifle/general.h"
#include "rifle/gun.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

class HudScreenshots : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        LanguageManager::mLanguage = GetParam();
        e = testing_support::makeTestEngine(); // the range carries the mission player and its HUD
        WindowOptions options;
        options.visible = false;
        options.width = static_cast<int>(Width);
        options.height = static_cast<int>(Height);
        window = &e->addModule<Window>(*e, options);
        Input::of(*e);
        renderer = &e->addModule<Renderer>(*e, *window);
        e->addModule<WidgetRenderer>(*e, *window);
        e->addModule<Overlay>(*e, *window);
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        testing_support::runFramesUndrawn(*e, 45);
        std::filesystem::create_directories(SNIPER_SCREENSHOT_DIR);
    }
    void TearDown() override { LanguageManager::mLanguage = Language::English; }

    SceneObject& object(const std::string& path) {
        return the(the(e->find("MissionPlayer")).findChild("MissionHud/HudCanvas/" + path));
    }
    const Canvas& hudCanvas() {
        return the(
            the(the(e->find("MissionPlayer")).findChild("MissionHud/HudCanvas")).getComponent<Canvas>());
    }
    std::shared_ptr<Picture> shot(const std::string& name) {
        e->frame(1.0 / 60.0);
        std::shared_ptr<Picture> picture = renderer->capture();
        window->present();
        picture->savePng(std::string(SNIPER_SCREENSHOT_DIR) + "/hud-" + name + "-" +
                         (GetParam() == Language::Chinese ? "zh" : "en") + ".png");
        return picture;
    }
    // A widget's rectangle in screen pixels.
    Rect onScreen(const std::string& path) {
        const RectLayout& r = the(object(path).getComponent<RectLayout>());
        return hudCanvas().frame().toScreen(r.canvasRect());
    }
    // Where the rig's zoom button is drawn, screen pixels.
    Rect onScreenZoomButton() {
        const auto& binding =
            the(the(e->find("MissionPlayer")).findChild("Player")->getComponent<FPSInputControllerMobile>());
        const Vec4 a = binding.touchZoom.AreaTouch;
        return {{a.x, a.y}, {a.x + a.z, a.y + a.w}};
    }
    void click(const std::string& path) {
        the(object(path).getComponent<Button>()).click();
        testing_support::runFramesUndrawn(*e, 20);
    }
    // Every button of a screen: at least 9 % of the screen's height (a thumb on a phone held in
    // landscape), apart from one another, and its label's text drawn within it.
    void expectThumbSizedButtons(const std::string& screen, const std::vector<std::string>& buttons) {
        std::vector<Rect> rects;
        for (const std::string& b : buttons) {
            SCOPED_TRACE(b);
            const Rect r = onScreen(screen + "/Window/" + b);
            EXPECT_GE(r.max.y - r.min.y, 0.09f * Height);
            for (const Rect& other : rects)
                EXPECT_FALSE(r.min.x < other.max.x && other.min.x < r.max.x && r.min.y < other.max.y &&
                             other.min.y < r.max.y);
            rects.push_back(r);
            SceneObject& labelObject = object(screen + "/Window/" + b + "/Label");
            Text& label = the(labelObject.getComponent<Text>());
            EXPECT_FALSE(label.text.empty());
            const float scale = hudCanvas().frame().scale;
            const Vec2 box = the(labelObject.getComponent<RectLayout>()).canvasRect().size();
            EXPECT_LE(label.layout(Widgets::of(*e), box, scale).width, (r.max.x - r.min.x) * 0.9f)
                << label.text;
        }
    }

    // English on a 16:9 screen, Chinese on a 20:9 phone.
    const float Width = GetParam() == Language::Chinese ? 1600 : 1280, Height = 720;
    std::unique_ptr<Engine> e;
    Window* window = nullptr;
    Renderer* renderer = nullptr;
};

TEST_P(HudScreenshots, TheHudShowsItsReadOutsWithoutOverlaps) {
    General::score = 120;
    General::cash = 100;
    auto f = shot("play");
    // The read-outs show the counters.
    EXPECT_EQ(the(object("Counters/Score/Value").getComponent<Text>()).text, "120");
    EXPECT_EQ(the(object("Counters/Cash/Value").getComponent<Text>()).text, "100");
    // Their boxes stand apart from one another and from the touch controls' corners.
    const std::vector<std::string> parts = {"Counters", "Health", "Distance", "PauseButton", "SensButton"};
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Rect a = onScreen(parts[i]), b = onScreen(parts[j]);
            EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                << parts[i] << " overlaps " << parts[j];
        }
    // The pause button is a thumb's size, in the top right corner.
    const Rect pause = onScreen("PauseButton");
    EXPECT_GE(pause.max.y - pause.min.y, 0.09f * Height);
    EXPECT_GT(pause.min.x, Width * 0.85f);
    EXPECT_LT(pause.max.y, Height * 0.2f);
    // The health bar is drawn filled (red) at its middle.
    const Rect health = onScreen("Health/Fill");
    const Color c = render_testing::sample(*f, (health.min.x + 12) / Width,
                                           (health.min.y + health.max.y) / 2 / Height, 1);
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.4f);

    // Scoped, the zoom ruler stands beside the slider, clear of the sensitivity button.
    Gun& gun = the(
        the(e->find("MissionPlayer")).findChild("Player/Head/FPSCamera/SniperRifle")->getComponent<Gun>());
    gun.Zooming = true;
    testing_support::runFramesUndrawn(*e, 2);
    the(the(e->find("MissionPlayer")).findChild("Player/ZoomCanvas/ZoomSlider")->getComponent<ScrollBar>())
        .setValue(0.5f);
    testing_support::runFramesUndrawn(*e, 60);
    shot("scope");
    SceneObject& rulerObject =
        the(the(e->find("MissionPlayer")).findChild("Player/ZoomCanvas/ZoomSlider/Parts/Ruler"));
    ASSERT_TRUE(rulerObject.activeInHierarchy());
    const Canvas& zoomCanvas =
        the(the(the(e->find("MissionPlayer")).findChild("Player/ZoomCanvas")).getComponent<Canvas>());
    const Rect ruler = zoomCanvas.frame().toScreen(the(rulerObject.getComponent<RectLayout>()).canvasRect());
    const Rect sens = onScreen("SensButton");
    EXPECT_FALSE(ruler.min.x < sens.max.x && sens.min.x < ruler.max.x && ruler.min.y < sens.max.y &&
                 sens.min.y < ruler.max.y);
    // With the scope down the slider's parts, the ruler among them, are put away.
    gun.Zooming = false;
    testing_support::runFramesUndrawn(*e, 30);
    EXPECT_FALSE(rulerObject.activeInHierarchy());

    click("SensButton");
    shot("sensitivity");
    click("TouchSensitivityPanel/Window/Back");
}

TEST_P(HudScreenshots, TheClassicScreensHaveThumbSizedButtons) {
    const Rect zoom = onScreenZoomButton();
    click("PauseButton");
    auto paused = shot("pause");
    // Nothing of the rifle's overlay shows through the screen: no crosshair tick right of the
    // middle, no zoom button.
    EXPECT_GT(render_testing::difference(render_testing::sample(*paused, (Width / 2 + 13) / Width, 0.5f, 0),
                                         Color::white),
              0.2f);
    EXPECT_LT(render_testing::brightness(
                  render_testing::sample(*paused, zoom.center().x / Width, zoom.center().y / Height, 2)),
              0.5f);
    expectThumbSizedButtons("PauseScreen", {"Resume", "Restart", "MainMenu", "Quit"});
    click("PauseScreen/Window/Quit");
    shot("quit");
    expectThumbSizedButtons("QuitScreen", {"Yes", "No"});
    click("QuitScreen/Window/No");
    object("FailScreen").setActive(true);
    testing_support::runFramesUndrawn(*e, 5);
    auto failed = shot("fail");
    // The fire button is not drawn over the screen, which takes the finger.
    EXPECT_LT(render_testing::brightness(render_testing::sample(*failed, 0.875f, 0.75f, 2)), 0.5f);
    expectThumbSizedButtons("FailScreen", {"Restart", "Next", "MainMenu"});
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreenshots, testing::Values(Language::English, Language::Chinese),
                         [](const testing::TestParamInfo<Language>& p) {
                             return p.param == Language::Chinese ? "Chinese" : "English";
                         });

} // namespace
