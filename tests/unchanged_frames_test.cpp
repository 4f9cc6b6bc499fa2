// A window that skips unchanged frames draws and shows a frame exactly when something on screen
// could differ from the frame shown last: the first frame, any event, a widget that changed
// (colour, text, picture), a 3D view, the overlay drawing, and once more after each goes away;
// with drawing turned off, never.

#include "engine/core/engine.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Tests which frames a window draws and shows when it is set to skip unchanged ones. The fixture
// builds a small scene, an image and a label on a canvas, and uses up the first frame in SetUp, so
// each of its tests starts with nothing left to draw. A test then makes a change and calls
// drawn(), which runs one frame, reads the window's decision and presents. Since each frame is
// judged against the one before, the order of the calls is part of what is tested. The last test
// does without the fixture and leaves skipping unset, to show the default.
std::shared_ptr<Picture> plain(std::uint8_t grey) {
    return std::make_shared<Picture>(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, grey));
}

class UnchangedFrames : public ::testing::Test {
protected:
    void SetUp() override {
        e = testing_support::makeTestEngine();
        WindowOptions options;
        options.visible = false;
        options.frameRate = 1000; // skipping needs a cap; this one hardly waits
        options.skipUnchangedFrames = true;
        try {
            window = &e->addModule<Window>(*e, options);
        } catch (const std::runtime_error& error) {
            // The failure returns from SetUp, and googletest then skips the test body, so the
            // pointers that are still null are not used.
            GTEST_FAIL() << "no window: " << error.what();
        }
        e->addModule<Renderer>(*e, *window);
        e->addModule<WidgetRenderer>(*e, *window);
        overlay = &e->addModule<Overlay>(*e, *window);
        SceneObject* root = e->createObject("Canvas");
        root->addComponent<Canvas>();
        root->addComponent<RectLayout>();
        image = e->createObject("Image", root)->addComponent<Image>();
        image->setPicture(plain(200));
        auto* label = e->createObject("Label", root);
        label->addComponent<RectLayout>();
        text = label->addComponent<Text>();
        text->text = "12:00";
        drawn(); // the first frame is always drawn
    }

    // One frame of the game loop: whether it was drawn and shown.
    bool drawn() {
        e->frame(1 / 60.0);
        // Read between frame() and present(), so the answer belongs to the frame just run.
        const bool was = window->drawingThisFrame();
        window->present();
        return was;
    }

    // Owns everything the raw pointers below refer to; the fixture itself deletes none of it.
    std::unique_ptr<Engine> e;
    Window* window = nullptr;
    Overlay* overlay = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(UnchangedFrames, OnlyChangesAreDrawnAndShown) {
    EXPECT_FALSE(drawn()) << "nothing changed";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in turn on one scene, so each must differ from what the earlier ones left. The
    // new picture is 4 by 4 like the first and only its bytes go from 200 to 100, so comparing
    // sizes would miss it.
    const std::vector<Case> cases = {
        {"a colour",
         [&] {
             image->color = Color{1, 0, 0, 1};
         }},
        {"a text", [&] { text->text = "12:01"; }},
        {"a picture of the same size", [&] { image->setPicture(plain(100)); }},
        {"an event",
         [] {
             // Changes nothing in the scene, so only the event's arrival can cause the draw. SDL
             // copies the event into its queue, so a local is enough.
             SDL_Event event{};
             event.type = SDL_USEREVENT;
             SDL_PushEvent(&event);
         }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(drawn()) << c.what;
        // A change costs exactly one frame; the next is skipped again.
        EXPECT_FALSE(drawn()) << "after " << c.what;
    }
}

TEST_F(UnchangedFrames, ViewsAndTheOverlayDrawWhileThereAndOnceAfter) {
    SceneObject* eye = e->createObject("Eye");
    eye->addComponent<Camera>();
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "a 3D view is drawn every frame";
    e->destroy(*eye);
    // Removing the view takes two drawn frames before skipping resumes, while closing the
    // inspector below takes one.
    EXPECT_TRUE(drawn()) << "the frame the view left";
    EXPECT_TRUE(drawn()) << "the view's last frame is cleared";
    EXPECT_FALSE(drawn());

    overlay->setInspectorOpen(true);
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "the open inspector";
    overlay->setInspectorOpen(false);
    EXPECT_TRUE(drawn()) << "the inspector cleared";
    EXPECT_FALSE(drawn());
}

TEST_F(UnchangedFrames, FramesRunUndrawnWhileDrawingIsOffAndTheNextOneOnIsDrawn) {
    window->setDrawing(false);
    // Set once, before three undrawn frames: the change must stay pending through all of them and
    // not count as seen.
    text->text = "12:01";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(drawn()) << "drawing off, frame " << i;
    window->setDrawing(true);
    EXPECT_TRUE(drawn()) << "the change made while nothing was drawn";
    EXPECT_FALSE(drawn());
}

TEST(UnchangedFramesOff, EveryFrameIsDrawn) {
    auto e = testing_support::makeTestEngine();
    WindowOptions options;
    options.visible = false;
    options.frameRate = 1000;
    Window& window = e->addModule<Window>(*e, options);
    e->addModule<WidgetRenderer>(*e, window);
    for (int i = 0; i < 3; ++i) {
        e->frame(1 / 60.0);
        EXPECT_TRUE(window.drawingThisFrame());
        window.present();
    }
    // Turning drawing off wins even in a window that skips nothing.
    window.setDrawing(false);
    e->frame(1 / 60.0);
    EXPECT_FALSE(window.drawingThisFrame()) << "drawing off";
    window.present();
}

} // namespace
