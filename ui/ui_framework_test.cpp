// The panel framework on a small panel of its own: showing and hiding by type, the pop-in and
// drop-out on their clocks, the buttons' pop-in and bounce, and the safe-area inset.

#include "bridge/client_ide_message.h"
#include "engine/core/component_type.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_test_support.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widgets.h"
#include "tests/support/test_engine.h"
#include "ui/base_panel.h"
#include "ui/button_anime.h"
#include "ui/ui_manager.h"

#include "tests/support/present.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>

namespace {

using testing_support::the;

// Counts the calls the framework makes and passes them on to BasePanel, so the tests see the real
// animations as well as how often each step was asked for.
class ProbePanel : public BasePanel {
public:
    int inits = 0;
    int shows = 0;
    int hides = 0;
    void Init() override { ++inits; }
    void ShowPanel() override {
        ++shows;
        BasePanel::ShowPanel();
    }
    void HidePanel(std::function<void()> cellBack) override {
        ++hides;
        BasePanel::HidePanel(std::move(cellBack));
    }
};

REGISTER_COMPONENT(ProbePanel,
                   BASE(BasePanel));

constexpr const char* CanvasTemplate = R"({ "name": "Canvas",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": { "Canvas": { "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1 } } })";

// The smallest panel with everything the tests look at: a frame, one button inside it, the button
// animation switched on, and a fade of half a second that sets how long the tests wait after a
// hide.
constexpr const char* ProbeTemplate = R"({ "name": "ProbePanel",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": { "ProbePanel": { "formTransForm": "@form", "buttons": ["@ok"], "OpenButtnAnime": true,
                                  "fadeTime": 0.5 } },
  "children": [
    { "id": "form", "name": "Form", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
      "children": [
        { "id": "ok", "name": "Ok", "rect": { "size": [200, 100] },
          "components": { "Image": {}, "Button": {} } } ] } ] })";

// Builds an engine on a temporary assets folder that holds only these templates. The files are
// written before the engine is made, and the safe size starts at 0 so that frames are not inset
// unless a test asks for it.
struct PanelFramework : ::testing::Test {
    PanelFramework() {
        data.write("build.json", "[]");
        data.write("templates/UI/Canvas.json", CanvasTemplate);
        data.write("templates/UI/ProbePanel.json", ProbeTemplate);
        e = testing_support::makeTestEngine({.assetsDir = data.path()});
        layer = &engine::ScriptedTransport::install(*e);
        e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
        answerSafeSize(0);
        testing_support::runFrames(*e, 1);
    }

    void answerSafeSize(int safeSize) {
        layer->answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel",
                                        "{\"safeSize\": " + std::to_string(safeSize) + "}"});
    }
    // Turns seconds into frames at 60 per second; the added 0.5 rounds to the nearest frame, so
    // 0.4 becomes 24.
    void seconds(double s) { testing_support::runFrames(*e, static_cast<int>(s * 60 + 0.5)); }
    ProbePanel& show() { return the(UIManager::Instance().ShowPanel<ProbePanel>()); }

    // Declared before the engine and so destroyed after it: the folder exists as long as the
    // engine that reads it.
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    engine::ScriptedTransport* layer = nullptr;
};

TEST_F(PanelFramework, ATypeShownTwiceIsOnePanelThatPopsInOnce) {
    ProbePanel& first = show();
    // The second call finds the live panel and returns it without another ShowPanel, which is why
    // shows stays at 1.
    EXPECT_EQ(&show(), &first);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), &first);
    EXPECT_EQ(the(UIManager::Instance().canvasTrans).childCount(), 1u);
    EXPECT_EQ(first.shows, 1);
    EXPECT_EQ(first.inits, 0); // Init waits for the panel's start, after its show
    EXPECT_FLOAT_EQ(the(first.panelCanvasGroup).alpha, 0);
    seconds(0.4);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(the(first.formTransForm).scale, engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(the(first.canvasGroup).alpha, 1);
    EXPECT_FLOAT_EQ(the(first.panelCanvasGroup).alpha, 1);
}

TEST_F(PanelFramework, HidingWhatIsNotLiveChangesNothing) {
    UIManager::Instance().HidePanel<ProbePanel>();
    UIManager::Instance().HidePanel("NoSuchPanel");
    seconds(1);
    EXPECT_TRUE(UIManager::Instance().panelDic.empty());
    EXPECT_EQ(UIManager::Instance().GetPanel("NoSuchPanel"), nullptr);
}

TEST_F(PanelFramework, ATypeWithoutTemplateIsRefusedByName) {
    // The temporary folder has no template of this name. The failed show must leave no entry
    // behind, or later lookups would find a dead panel.
    EXPECT_EQ(UIManager::Instance().ShowPanel("BrawnPanel"), nullptr);
    EXPECT_TRUE(e->log().contains("template 'UI/BrawnPanel'"));
    EXPECT_TRUE(UIManager::Instance().panelDic.empty());
}

TEST_F(PanelFramework, InAPauseAPanelPopsInButWhenHiddenGoesOnlyOnceTimeRuns) {
    // With the game clock stopped, whatever still moves runs on the real clock.
    e->time().setScale(0);
    ProbePanel& panel = show();
    seconds(0.5);
    seconds(0.2);
    EXPECT_EQ(panel.inits, 1);
    EXPECT_EQ(the(panel.formTransForm).scale, engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(the(panel.panelCanvasGroup).alpha, 1);
    EXPECT_EQ(the(the(panel.buttons[0]).getComponent<engine::RectLayout>()).scale, engine::Vec2(1, 1));
    // A reference that empties when the panel is destroyed; the plain `panel` must not be used
    // after that point.
    engine::Ref<ProbePanel> kept = &panel;
    UIManager::Instance().HidePanel<ProbePanel>();
    seconds(1);
    // The frame's fall and shrink run on the real clock; the fade and the end on the game clock.
    EXPECT_EQ(the(panel.formTransForm).scale, engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(the(panel.formTransForm).position.y, -1100);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_FLOAT_EQ(the(panel.panelCanvasGroup).alpha, 1);
    EXPECT_EQ(&show(), &panel); // still registered, so showing returns it
    e->time().setScale(1);
    // Slightly longer than the fade of 0.5 seconds, which could not advance during the pause; the
    // hide now completes and destroys the panel.
    seconds(0.6);
    EXPECT_FALSE(kept);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), nullptr);
    EXPECT_TRUE(e->log().contains("删除面板"));
    // The old entry is gone, so this is a new panel whose own count starts from zero.
    EXPECT_EQ(show().shows, 1);
}

TEST_F(PanelFramework, AHideWhileHidingDoesNothing) {
    ProbePanel& panel = show();
    seconds(0.4);
    // The pause holds the first hide open, so the second request is sure to arrive while it is
    // unfinished.
    e->time().setScale(0);
    UIManager::Instance().HidePanel<ProbePanel>();
    UIManager::Instance().HidePanel<ProbePanel>();
    // The manager turns the second request away before it reaches the panel's own HidePanel.
    EXPECT_EQ(panel.hides, 1);
    EXPECT_TRUE(panel.Hiding());
    seconds(0.5);
    e->time().setScale(1);
    seconds(1);
    // Each completed hide logs one line, so counting the lines shows that the completion did not
    // run twice.
    std::size_t completions = 0;
    for (const engine::Log::Line& line : e->log().captured())
        completions += line.text.find("删除面板") != std::string::npos;
    EXPECT_EQ(completions, 1u);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), nullptr);
}

TEST_F(PanelFramework, ButtonsPopInAndBounceOnlyWhenThePanelAsks) {
    for (bool asked : {true, false}) {
        ProbePanel& panel = show();
        // Overrides the template's setting before a frame has run, which is early enough for the
        // panel to act on it.
        panel.OpenButtnAnime = asked;
        engine::SceneObject& ok = the(panel.buttons[0]);
        auto& rect = the(ok.getComponent<engine::RectLayout>());
        testing_support::runFrames(*e, 2);
        // After two frames a button that pops in is still below half its size, while one that does
        // not is already at 1, under the looser limit of 1.5.
        EXPECT_LT(rect.scale.x, asked ? 0.5f : 1.5f) << asked;
        seconds(0.6);
        EXPECT_EQ(rect.scale, engine::Vec2(1, 1)) << asked;
        // The touch bounce comes from a ButtonAnime component, which must be absent when the panel
        // did not ask for it.
        EXPECT_EQ(ok.getComponent<ButtonAnime>() != nullptr, asked);
        UIManager::Instance().HidePanel<ProbePanel>();
        // Outlasts the fade, so the next round gets a new panel and not the one being hidden.
        seconds(0.6);
    }
}

TEST_F(PanelFramework, TheSafeAreaInsetsTheFrameAtBothSides) {
    // 40 first, then 0: the second round shows that an earlier inset does not linger.
    for (int safeSize : {40, 0}) {
        answerSafeSize(safeSize);
        ProbePanel& panel = show();
        testing_support::runFrames(*e, 2);
        // A safe size of 40 moves the left edge in by 40 and the right edge by -40, making the
        // frame 80 narrower; the height is untouched.
        EXPECT_EQ(the(panel.formTransForm).offsetMin(), engine::Vec2(static_cast<float>(safeSize), 0));
        EXPECT_EQ(the(panel.formTransForm).offsetMax(), engine::Vec2(static_cast<float>(-safeSize), 0));
        UIManager::Instance().HidePanel<ProbePanel>();
        seconds(0.6);
    }
}

TEST_F(PanelFramework, ATouchedButtonGrowsAndSettlesBack) {
    auto& input = engine::Input::of(*e);
    input.setScreenSize({1920, 1080});
    engine::Widgets::of(*e);
    ProbePanel& panel = show();
    seconds(0.8); // popped in, with its bounce
    engine::SceneObject& ok = the(panel.buttons[0]);
    auto& rect = the(ok.getComponent<engine::RectLayout>());
    ASSERT_NE(ok.getComponent<ButtonAnime>(), nullptr);
    seconds(0.1);
    // The touch is given as fractions of the screen; 0.5, 0.5 is its middle, where the Ok button
    // lies.
    input.handleEvent(input_testing::finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    seconds(0.1);
    EXPECT_GT(rect.scale.x, 1.0f);
    seconds(0.25);
    // With the finger still down the button has settled at 1.15 times its size and holds there.
    EXPECT_NEAR(rect.scale.x, 1.15f, 1e-4f);
    input.handleEvent(input_testing::finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    seconds(0.4);
    EXPECT_NEAR(rect.scale.x, 1.0f, 1e-4f);
}

} // namespace
