/*
 * Listens for scene loads that fail and covers the game with a message and one button until the
 * player takes it. A failure reaches SceneFailed, which settles the brawn and clears the panels,
 * then Failed picks title and way out, and Show stores them. While showing_ is set, onFrame looks
 * for a press and onOverlay draws. Both compute the same layout from the screen size, so the
 * button drawn is the button that reacts. TakeWay ends it by loading the main menu or quitting.
 */
#include "ui/load_error_screen.h"

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"
#include "ui/ui_manager.h"

#include <algorithm>

engine::Ref<LoadErrorScreen> LoadErrorScreen::instance;

namespace {

constexpr const char* MainMenuScene = "MainMenu";
const engine::Color Dim{0, 0, 0, 0.85f};
const engine::Color Box{0.16f, 0.09f, 0.09f, 0.97f};
const engine::Color ButtonColour{0.96f, 0.66f, 0.12f, 1};

struct Layout {
    engine::overlay::Rect box, button;
    float type; // line height of the body text, pixels
};

// Sizes follow the tighter screen side. At 1280x720 the width is min(1024, 936) = 936 and the
// height min(432, 580) = 432, so the box starts at (172, 144). The button is then about 393 by 73
// with its top at 468, and the body text is 432 / 16 = 27 pixels high; 14 is the floor on small
// screens.
Layout layoutFor(engine::Vec2 screen) {
    const float w = std::min(screen.x * 0.8f, screen.y * 1.3f);
    const float h = std::min(screen.y * 0.6f, w * 0.62f);
    const engine::overlay::Rect box{(screen.x - w) / 2, (screen.y - h) / 2, w, h};
    const float bw = w * 0.42f, bh = h * 0.17f;
    return {box, {box.x + (w - bw) / 2, box.y + h - bh - h * 0.08f, bw, bh}, std::max(14.0f, h / 16)};
}

bool inside(const engine::overlay::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

LoadErrorScreen& LoadErrorScreen::Instance() {
    if (LoadErrorScreen* live = instance.get()) return *live;
    engine::Engine& e = engine::Engine::current();
    engine::SceneObject* holder = e.createObject("LoadErrorScreen");
    e.keepAcrossLoads(*holder);
    return *holder->addComponent<LoadErrorScreen>();
}

void LoadErrorScreen::onWake() {
    instance = this;
    engine::SceneManager& scenes = engine().scenes();
    failed_ = scenes.loadFailed.listen(
        [this](std::string_view scene, std::string_view why) { SceneFailed(scene, why); });
    // A scene that did load has earned its brawn, so the mark is dropped and a later, unrelated
    // failure refunds nothing.
    loaded_ = scenes.loaded.listen([this](engine::Scene&) { brawnPaid_ = false; });
}

void LoadErrorScreen::SceneFailed(std::string_view scene, std::string_view why) {
    if (brawnPaid_) BrawnManager::Instance().AddBrawns(1);
    // Cleared along with the refund, so a second failure cannot pay out again for the same brawn.
    brawnPaid_ = false;
    // What was on screen was leaving for the scene that did not come.
    engine().time().setScale(1);
    UIManager::Instance().HideAll();
    Failed(scene == MainMenuScene ? What::MainMenu : What::Scene, std::string(why));
}

void LoadErrorScreen::Failed(What what, std::string detail) {
    switch (what) {
    case What::StartScreen:
        Show(AdShow::AdFanYi("开始画面无法载入", "The start screen could not be loaded"), std::move(detail),
             Way::Quit);
        break;
    case What::MainMenu:
        Show(AdShow::AdFanYi("主菜单无法载入", "The main menu could not be loaded"), std::move(detail),
             Way::Quit);
        break;
    case What::Scene:
        Show(AdShow::AdFanYi("该场景无法载入", "This scene could not be loaded"), std::move(detail),
             Way::MainMenu);
        break;
    }
}

void LoadErrorScreen::Show(std::string title, std::string detail, Way way) {
    // Logged before the moves below, which leave both parameters without their text.
    engine().log().fail("{}: {}", title, detail);
    title_ = std::move(title);
    detail_ = std::move(detail);
    way_ = way;
    showing_ = true;
}

std::string LoadErrorScreen::buttonText() const {
    return way_ == Way::MainMenu ? AdShow::AdFanYi("返回主菜单", "Main menu")
                                 : AdShow::AdFanYi("退出游戏", "Quit");
}

void LoadErrorScreen::TakeWay() {
    if (!showing_) return;
    // Cleared before the load: a refused load can report its failure from inside the call and show
    // this screen again, and clearing afterwards would wipe that out.
    showing_ = false;
    if (way_ == Way::Quit)
        engine().requestQuit();
    else
        engine().scenes().load(MainMenuScene);
}

bool LoadErrorScreen::takesInput() const {
    // The frame in which the button is taken still counts, so the press that closes the screen is
    // not free for what lies beneath.
    return showing_ || shownFrame_ == engine().time().frameCount();
}

void LoadErrorScreen::onFrame() {
    if (!showing_) return;
    shownFrame_ = engine().time().frameCount();
    const engine::Input* input = engine().module<engine::Input>();
    if (!input) return;
    bool pressed = input->keyPressed("return") || input->buttonPressed("Cancel");
    const engine::overlay::Rect button = layoutFor(input->screenSize()).button;
    if (input->mousePressed(engine::MouseButton::Left) && inside(button, input->mousePosition()))
        pressed = true;
    // The finger that stands for the mouse is skipped, as the mouse was tested above. Every source
    // only sets the flag, so several presses in one frame still take the way once.
    for (const engine::Finger& f : input->fingers())
        if (f.id != engine::Finger::MouseId && f.beganThisFrame && inside(button, f.position)) pressed = true;
    if (pressed) TakeWay();
}

void LoadErrorScreen::onOverlay() {
    if (!showing_) return;
    namespace ov = engine::overlay;
    const engine::Input* input = engine().module<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2{1280, 720};
    const Layout l = layoutFor(screen);
    ov::fillRect({0, 0, screen.x, screen.y}, Dim);
    ov::fillRect(l.box, Box, l.type * 0.6f);
    const float pad = l.box.width * 0.07f;
    // Three body lines of height hold two title lines at 1.5 times the size. In a box 432 high the
    // title spans 43 to 124, the detail 143 to 307, and the button starts at 324, so none overlap.
    ov::textArea(title_, {l.box.x + pad, l.box.y + l.box.height * 0.1f, l.box.width - 2 * pad, l.type * 3},
                 l.type * 1.5f, engine::Color::white);
    ov::textArea(detail_,
                 {l.box.x + pad, l.box.y + l.box.height * 0.33f, l.box.width - 2 * pad, l.box.height * 0.38f},
                 l.type, engine::Color{0.9f, 0.82f, 0.8f, 1});
    ov::fillRect(l.button, ButtonColour, l.button.height * 0.25f);
    const std::string label = buttonText();
    const engine::Vec2 t = ov::textSize(label, l.type * 1.2f);
    ov::label(label, {l.button.x + (l.button.width - t.x) / 2, l.button.y + (l.button.height - t.y) / 2},
              l.type * 1.2f, engine::Color::black);
}

REGISTER_COMPONENT(LoadErrorScreen);
