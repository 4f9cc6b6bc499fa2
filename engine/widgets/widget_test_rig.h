#pragma once
// For the widget tests: a headless engine whose screen is 1920 x 1080 pixels, so that a canvas
// of the default reference resolution has one pixel per canvas unit (canvas y runs up, screen y
// down), helpers to build widget trees, and a way to move the mouse and fingers.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_test_support.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widgets.h"

#include <memory>
#include <string>

namespace widget_testing {

constexpr float ScreenWidth = 1920, ScreenHeight = 1080;

struct WidgetRig {
    std::unique_ptr<engine::Engine> engine = testing_support::makeTestEngine();
    engine::Input& input = engine::Input::of(*engine);
    engine::Widgets& widgets = engine::Widgets::of(*engine);
    engine::Canvas* canvas = nullptr;

    WidgetRig() {
        input.setScreenSize({ScreenWidth, ScreenHeight});
        canvas = engine->createObject("Canvas")->addComponent<engine::Canvas>();
        canvas->object().addComponent<engine::RectLayout>();
    }

    // A fixed-size rect: its pivot `position` canvas units from the anchor point (both centred by default).
    engine::RectLayout* rect(const std::string& name, engine::SceneObject* parent, engine::Vec2 position,
                             engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f}) {
        engine::SceneObject* o = engine->createObject(name, parent ? parent : &canvas->object());
        auto* r = o->addComponent<engine::RectLayout>();
        r->anchorMin = r->anchorMax = anchor;
        r->position = position;
        r->size = size;
        return r;
    }
    // The same with a plain-colour image, which takes the pointer.
    engine::Image* image(const std::string& name, engine::SceneObject* parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Color color = engine::Color::white) {
        auto* i = rect(name, parent, position, size)->object().addComponent<engine::Image>();
        i->color = color;
        return i;
    }

    void send(const SDL_Event& e) { input.handleEvent(e); }
    // Screen pixels.
    void mouseMove(engine::Vec2 to) {
        send(input_testing::mouseMotion(static_cast<int>(to.x), static_cast<int>(to.y), 1, 1));
    }
    void mouseButton(bool down, engine::Vec2 at) {
        send(input_testing::mouseButton(down, SDL_BUTTON_LEFT, static_cast<int>(at.x),
                                        static_cast<int>(at.y)));
    }
    void finger(Uint32 type, SDL_FingerID id, engine::Vec2 at) {
        send(input_testing::finger(type, id, at.x / ScreenWidth, at.y / ScreenHeight));
    }
    void frame() { engine->frame(1.0 / 60.0); }
};

// A canvas point (y up) as a screen point (y down), at one pixel per unit.
inline engine::Vec2 screenAt(engine::Vec2 canvas) {
    return {canvas.x, ScreenHeight - canvas.y};
}

} // namespace widget_testing
