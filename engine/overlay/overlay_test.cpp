/*
 * Runs overlay frames in a real GL context behind a hidden window and judges them by the pixels
 * read back. A test sets painter->paint or changes the overlay's state, drawFrame() runs one
 * engine frame, and the returned Frame counts bright pixels inside rectangles. The thresholds are
 * loose and no stored images are compared, so small differences in rasterising do not matter. The
 * last test opens no window, to check the drawing calls without an overlay.
 */
#include "engine/overlay/overlay.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/overlay/overlay_draw.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "tests/support/test_engine.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using engine::Color;
using engine::Vec2;
namespace overlay = engine::overlay;

namespace {

// Frame and drawFrame() both take the image size from these constants, since a Frame does not
// store its own.
constexpr int Width = 640;
constexpr int Height = 360;

// Draws whatever a test asks for in its onOverlay.
class Painter : public engine::Component {
public:
    // The tests' lambdas capture locals by reference, so no frame may run after the test body has
    // returned.
    std::function<void()> paint;

private:
    void onOverlay() override {
        // Tests that draw nothing themselves leave paint empty, and calling an empty std::function
        // would throw.
        if (paint) paint();
    }
};

// The frame read back from GL, top row first.
struct Frame {
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const {
        // Four bytes a pixel, row by row: (500, 100) starts at byte (100 * 640 + 500) * 4 =
        // 258000. There is no range check, so callers must stay inside the frame.
        return &rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
    }
    // The three channels must add up to more than 288. White text passes, while pure red or pure
    // blue reaches only 255 and does not count as lit.
    bool lit(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2] > 3 * 96; }
    int litIn(const overlay::Rect& r) const {
        int n = 0;
        // Edges are cut to whole pixels and the far ones are left out: a rectangle at y 130 with
        // height 30 covers rows 130 to 159.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += lit(x, y);
        return n;
    }
};

// A hidden window drawing offscreen (EGL and Mesa's software renderer) with the overlay over it.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine = testing_support::makeTestEngine();
        try {
            window =
                &engine->addModule<engine::Window>(*engine, engine::WindowOptions{.width = Width,
                                                                                  .height = Height,
                                                                                  .title = "overlay test",
                                                                                  .resizable = false,
                                                                                  .visible = false});
        } catch (const std::exception& e) {
            // Skipping in SetUp() also skips the test body, so the pointers that are still null
            // are not used.
            GTEST_SKIP() << "no window can be opened here: " << e.what();
        }
        // Must follow the window's creation: RTLD_NOLOAD finds only libraries that are already
        // loaded.
        keepDriverLoaded();
        overlayModule = &engine->addModule<engine::Overlay>(*engine, *window);
        painter = engine->createObject("painter")->addComponent<Painter>();
    }

    // One frame over a black screen, read back before it is shown.
    Frame drawFrame() {
        // Starting from black means that whatever is lit afterwards was drawn by this frame.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine->frame(1.0 / 60.0);
        Frame f;
        std::vector<std::uint8_t> upsideDown(static_cast<std::size_t>(Width) * Height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
        f.rgba.resize(upsideDown.size());
        const std::size_t row = static_cast<std::size_t>(Width) * 4;
        // GL returns the bottom row first, so row 0 here is copied from row 359 there.
        for (int y = 0; y < Height; ++y)
            std::copy_n(&upsideDown[static_cast<std::size_t>(Height - 1 - y) * row], row, &f.rgba[y * row]);
        return f;
    }

    // The GL driver is unloaded with the last window, and the leak checker could then not name the
    // driver's own leftovers (tests/lsan_overlay.supp): keep it mapped until the process ends.
    static void keepDriverLoaded() {
        // The results are ignored on purpose: a library that is not loaded gives null and is
        // passed over.
        for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    // Leaves a picture in the temporary folder for a person to look at; no check reads it.
    static void save(const Frame& f, const char* name) {
        auto file = std::filesystem::temp_directory_path() / name;
        engine::Picture(Width, Height, f.rgba).savePng(file);
        std::printf("saved %s\n", file.c_str());
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Window* window = nullptr;
    engine::Overlay* overlayModule = nullptr;
    Painter* painter = nullptr;
};

TEST_F(OverlayTest, LabelsInLatinAndChineseAndAPictureLandWhereTheyWereDrawn) {
    // Red over blue, so a picture drawn upside down shows.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.insert(pixels.end(),
                          {std::uint8_t(y < 4 ? 255 : 0), 0, std::uint8_t(y < 4 ? 0 : 255), 255});
    engine::Picture picture(8, 8, pixels);

    const char* latin = "Sniper 42";
    const char* chinese = "狙击手任务";
    const float size = 40;
    const Vec2 latinAt{30, 40}, chineseAt{30, 150};
    const overlay::Rect pictureRect{420, 60, 160, 200};
    painter->paint = [&] {
        overlay::label(latin, latinAt, size, Color::white);
        overlay::label(chinese, chineseAt, size, Color::white);
        overlay::picture(picture, pictureRect);
    };
    // "狙" is outside the common set the atlas starts with: it is added for the next frame.
    Frame first = drawFrame();
    // The first frame can only note the Chinese characters. The second rebuilds the atlas before
    // its drawings run, so the checks on real glyphs use this one.
    Frame f = drawFrame();
    save(f, "overlay_labels.png");

    // Measured after the rebuild, since before it the widths would be those of the fallback mark.
    // The frame has ended, but the context and its font are still there to measure with.
    const Vec2 chineseSize = overlay::textSize(chinese, size);
    // Five characters at size 40 must be wider than 5 * 40 * 0.8 = 160 pixels.
    EXPECT_GT(chineseSize.x, 5 * size * 0.8f) << "Chinese glyphs are about square";
    int changed = 0;
    // Compares only the first character's cell, a fifth of the measured width, between the two
    // frames.
    for (int y = static_cast<int>(chineseAt.y); y < static_cast<int>(chineseAt.y + chineseSize.y); ++y)
        for (int x = static_cast<int>(chineseAt.x); x < static_cast<int>(chineseAt.x + chineseSize.x / 5);
             ++x)
            changed += first.lit(x, y) != f.lit(x, y);
    EXPECT_GT(changed, 50) << "the fallback mark gave way to the real glyph";
    const Vec2 latinSize = overlay::textSize(latin, size);
    const overlay::Rect latinBox{latinAt.x, latinAt.y, latinSize.x, latinSize.y};
    const overlay::Rect chineseBox{chineseAt.x, chineseAt.y, chineseSize.x, chineseSize.y};
    EXPECT_GT(f.litIn(latinBox), 400) << "Latin glyphs";
    EXPECT_GT(f.litIn(chineseBox), 1200) << "Chinese glyphs";
    // Each Chinese character has ink of its own, not one smear.
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(
            f.litIn({chineseAt.x + i * chineseSize.x / 5, chineseAt.y, chineseSize.x / 5, chineseSize.y}),
            100)
            << "character " << i;

    // The 8 source rows are stretched to 200 pixels, so red meets blue at y = 160. Both samples
    // lie 60 pixels from that border, where filtering does not mix the colours.
    const std::uint8_t* top = f.at(500, 100);
    const std::uint8_t* bottom = f.at(500, 220);
    EXPECT_GT(top[0], 230);
    EXPECT_LT(top[2], 25);
    EXPECT_LT(bottom[0], 25);
    EXPECT_GT(bottom[2], 230);

    // Nothing lights up anywhere else.
    int strays = 0;
    // Two pixels of margin allow for glyph edges that spill slightly over the measured box.
    auto inside = [](const overlay::Rect& r, int x, int y) {
        return x >= r.x - 2 && x < r.x + r.width + 2 && y >= r.y - 2 && y < r.y + r.height + 2;
    };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (f.lit(x, y) && !inside(latinBox, x, y) && !inside(chineseBox, x, y) &&
                !inside(pictureRect, x, y))
                ++strays;
    EXPECT_EQ(strays, 0);
}

TEST_F(OverlayTest, WrappedTextStaysInsideItsArea) {
    const overlay::Rect area{100, 100, 200, 90};
    painter->paint = [&] {
        overlay::textArea("A long line of words that must wrap inside the box 还有中文也要换行", area, 24,
                          Color::white);
    };
    // With a single frame the Chinese characters are still fallback marks, which is enough to test
    // wrapping and clipping.
    Frame f = drawFrame();
    save(f, "overlay_text_area.png");
    // At line height 24 the second line runs from y = 124 to 148, so the band from 130 to 160
    // misses the first line entirely.
    EXPECT_GT(f.litIn({area.x, area.y + 30, area.width, 30}), 100) << "a second line was written";
    // Adds up the strips above, below and to the right of the area, the sides where overlong text
    // would escape.
    EXPECT_EQ(f.litIn({0, 0, Width, area.y}) +
                  f.litIn({0, area.y + area.height, Width, Height - area.y - area.height}) +
                  f.litIn({area.x + area.width, 0, Width - area.x - area.width, Height}),
              0);
}

TEST_F(OverlayTest, TouchControlsAndTheInspectorAreDrawn) {
    engine::TouchControls::addLandscapeLayout(*engine->createObject("Touch Controls"));
    engine::Input& input = engine::Input::of(*engine);
    Frame before = drawFrame();
    // Gives a box at about (512, 223), 96 pixels wide and 94 high. The fractions must match those
    // of the landscape layout.
    const overlay::Rect fire{0.80f * Width, 0.62f * Height, 0.15f * Width, 0.26f * Height};
    // Sampled near the top edge, away from the label. The red channel is read directly because a
    // faint fill may stay below what lit() counts.
    EXPECT_GT(before.at(static_cast<int>(fire.x + fire.width / 2), static_cast<int>(fire.y + 8))[0], 40)
        << "the fire button's fill";
    EXPECT_GT(before.litIn(fire), 50) << "its label";
    // The corner where the inspector will open must be dark first, or the later count would prove
    // nothing.
    EXPECT_EQ(before.litIn({0, 0, 300, 150}), 0);

    // F1 through the window's own event queue reaches Input and opens the inspector.
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&f1);
    Frame after = drawFrame();
    save(after, "overlay_inspector.png");
    EXPECT_TRUE(input.keyPressed("f1"));
    EXPECT_TRUE(overlayModule->inspectorOpen());
    EXPECT_GT(after.litIn({10, 10, 300, 150}), 200) << "the inspector's window";
}

TEST_F(OverlayTest, TheInspectorShowsTheSelectedObjectsFields) {
    engine::SceneObject* controls = engine->createObject("Touch Controls");
    engine::TouchControls::addLandscapeLayout(*controls);
    // Opens the inspector as well as selecting, so no key press is needed.
    overlayModule->inspect(*controls);
    Frame f = drawFrame();
    save(f, "overlay_inspector_fields.png");
    EXPECT_GT(f.litIn({10, 200, 400, 150}), 500) << "the selected object's rows";
}

// Without an Overlay there is no ImGui context, so drawing() and textSize() must cope with a null
// one.
TEST(OverlayDraw, DrawsNothingOutsideAnOverlayFrame) {
    auto e = testing_support::makeTestEngine();
    EXPECT_FALSE(overlay::drawing());
    overlay::label("no frame", {0, 0}, 20, Color::white);
    overlay::fillRect({0, 0, 10, 10}, Color::red);
    EXPECT_EQ(overlay::textSize("no frame", 20), Vec2(0, 20));
}

} // namespace
