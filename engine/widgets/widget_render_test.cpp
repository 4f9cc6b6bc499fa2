// Canvases drawn by the real renderer on Mesa: a panel with a Chinese and an English line, a
// partly filled bar and a button, checked loosely by where colours and glyph pixels are.

#include "engine/render/render_test_support.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/picture_shapes.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_renderer.h"

namespace {

using namespace engine;
using namespace render_testing;

const Color Panel{0.16f, 0.19f, 0.24f, 0.95f};
const Color BarGreen{0.2f, 0.85f, 0.3f, 1};
const Color ButtonOrange{0.95f, 0.55f, 0.1f, 1};

// Adds a widget renderer and a root canvas to the render fixture; tests place widgets on it in
// 1920 x 1080 canvas units and read back the frame's pixels.
class WidgetFrames : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before engine and window are used.
        if (HasFatalFailure()) return;
        engine->addModule<WidgetRenderer>(*engine, *window);
        SceneObject* root = engine->createObject("Canvas");
        root->addComponent<Canvas>();
        root->addComponent<RectLayout>();
        canvas = root;
    }

    // A fixed-size rect centred at a canvas point of the 1920 x 1080 reference canvas.
    RectLayout* place(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        SceneObject* o = engine->createObject(name, parent ? parent : canvas);
        auto* r = o->addComponent<RectLayout>();
        // Both anchors on the parent's lower-left corner make the position a plain point measured
        // from there, y up. A null parent means the root canvas.
        r->anchorMin = r->anchorMax = {0, 0};
        r->position = centre;
        r->size = size;
        return r;
    }
    Text* text(const std::string& name, Vec2 centre, Vec2 size, const std::string& words, float fontSize) {
        auto* t = place(name, nullptr, centre, size)->object().addComponent<Text>();
        t->text = words;
        t->fontSize = fontSize;
        t->verticalAlign = VerticalAlign::Middle;
        return t;
    }
    // Reference-canvas units to fractions of the frame, from the top-left.
    static Vec2 fraction(Vec2 canvasPoint) { return {canvasPoint.x / 1920, 1 - canvasPoint.y / 1080}; }

    SceneObject* canvas = nullptr;
};

// Pixels inside a canvas rect of the frame for which `wanted` holds.
template <class Wanted>
int countPixels(const Picture& frame, Rect canvasRect, Wanted wanted) {
    int count = 0;
    // Canvas units to pixels: in a 1280-pixel frame sx is 2/3, so x from 460 to 1460 covers
    // columns 306 to 972. Rows count down from the top, which is why y is taken from 1080 and
    // max.y gives the first row.
    const float sx = static_cast<float>(frame.width()) / 1920, sy = static_cast<float>(frame.height()) / 1080;
    for (int y = static_cast<int>((1080 - canvasRect.max.y) * sy);
         y < static_cast<int>((1080 - canvasRect.min.y) * sy); ++y)
        for (int x = static_cast<int>(canvasRect.min.x * sx); x < static_cast<int>(canvasRect.max.x * sx);
             ++x) {
            const std::uint8_t* p =
                &frame.pixels()[(std::size_t(y) * std::size_t(frame.width()) + std::size_t(x)) * 4];
            if (wanted(Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1})) ++count;
        }
    return count;
}

// The panel's colour channels are all below 0.25, so on it only light glyphs pass the 0.6 limit.
int brightPixels(const Picture& frame, Rect canvasRect) {
    return countPixels(frame, canvasRect, [](const Color& c) { return brightness(c) > 0.6f; });
}

TEST_F(WidgetFrames, PanelWithTextBarAndButton) {
    auto* panel = place("Panel", nullptr, {960, 540}, {1200, 700})->object().addComponent<Image>();
    panel->setPicture(roundedRectPicture(96, 96, 24));
    panel->color = Panel;
    panel->slice = {32, 32, 32, 32};
    text("Chinese", {960, 790}, {1000, 90}, "狙击任务：击倒目标", 64);
    text("English", {960, 680}, {1000, 70}, "Mission: take down the <color=yellow>target</color>", 44);

    auto* track = place("Track", nullptr, {960, 520}, {1000, 60})->object().addComponent<Image>();
    track->color = {0.05f, 0.05f, 0.06f, 1};
    auto* fill = place("Fill", nullptr, {960, 520}, {1000, 60})->object().addComponent<Image>();
    fill->color = BarGreen;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.6f;

    RectLayout* buttonRect = place("Button", nullptr, {960, 330}, {360, 110});
    auto* face = buttonRect->object().addComponent<Image>();
    face->setPicture(roundedRectPicture(64, 64, 18));
    face->color = ButtonOrange;
    face->slice = {24, 24, 24, 24};
    buttonRect->object().addComponent<Button>();
    // Measured from the button's lower-left corner: (180, 55) is the middle of its 360 x 110 face.
    auto* label = place("Label", &buttonRect->object(), {180, 55}, {360, 110})->object().addComponent<Text>();
    label->text = "开始 Start";
    label->fontSize = 48;
    label->color = Color::white;
    label->horizontalAlign = HorizontalAlign::Center;
    label->verticalAlign = VerticalAlign::Middle;

    auto f = frame();
    ASSERT_EQ(f->width(), 1280);

    // Glyph pixels where the lines stand, and none in the empty stretch of panel between them.
    EXPECT_GT(brightPixels(*f, {{460, 750}, {1460, 830}}), 400) << "the Chinese line";
    EXPECT_GT(brightPixels(*f, {{460, 650}, {1460, 710}}), 300) << "the English line";
    // Lies inside the panel, between the English rect's lower edge at 645 and the bar's upper edge
    // at 550.
    EXPECT_EQ(brightPixels(*f, {{420, 580}, {1500, 620}}), 0) << "between the lines and the bar";
    // Nine characters of 64 units are 576 wide, so even centred in the 1000-unit rect they would
    // end at about 1248.
    EXPECT_EQ(brightPixels(*f, {{1300, 750}, {1540, 830}}), 0) << "after the Chinese line's last character";
    // The marked-up word is yellow, and only it.
    auto yellow = [](const Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b < 0.3f; };
    EXPECT_GT(countPixels(*f, {{960, 650}, {1460, 710}}, yellow), 100);
    EXPECT_EQ(countPixels(*f, {{460, 650}, {900, 710}}, yellow), 0);

    // The bar is green for 60% of its length, dark after.
    const float y = 1 - 520.0f / 1080;
    int green = 0, samples = 0;
    // From 465 to 1445 makes 99 samples. The bar starts at 460 and its fill ends at 460 + 600 =
    // 1060, so 60 of them are green: 0.606, within the 0.03 allowed.
    for (float x = 465; x < 1455; x += 10, ++samples) {
        Color c = sample(*f, x / 1920, y, 0);
        if (c.g > 0.7f && c.r < 0.4f) ++green;
    }
    EXPECT_NEAR(static_cast<float>(green) / static_cast<float>(samples), 0.6f, 0.03f);
    EXPECT_LT(brightness(sample(*f, 1400.0f / 1920, y)), 0.1f) << "the empty part of the bar";

    // The button's face shows its orange beside the label; the panel's rounded corner is clear.
    Color button = sample(*f, 800.0f / 1920, 1 - 300.0f / 1080);
    EXPECT_LT(difference(button, ButtonOrange), 0.1f) << button.r << " " << button.g << " " << button.b;
    // Two units in from the panel's upper left corner at (360, 890), outside the curve of the
    // rounding, so the black behind shows.
    EXPECT_TRUE(nearlyBlack(sample(*f, 362.0f / 1920, 1 - 888.0f / 1080, 0)));
    Color inside = sample(*f, 400.0f / 1920, 1 - 540.0f / 1080);
    // The panel's alpha of 0.95 over black scales its colour: red goes from 0.16 to 0.152.
    EXPECT_LT(difference(inside, {Panel.r * Panel.a, Panel.g * Panel.a, Panel.b * Panel.a, 1}), 0.05f);
}

TEST_F(WidgetFrames, ScrollViewsClipTheirContent) {
    RectLayout* view = place("View", nullptr, {960, 540}, {400, 200});
    view->object().addComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    auto* scroller = view->object().addComponent<ScrollView>();
    RectLayout* content = place("Content", &view->object(), {200, 100}, {400, 800});
    // Replaces the lower-left anchors from place(): the content hangs by its top from the view's
    // top edge at 640 and, being 800 tall, reaches down to -160.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->position = {0, 0};
    content->object().addComponent<Image>()->color = Color::red;
    scroller->content = content;

    auto f = frame();
    EXPECT_TRUE(mostlyRed(sample(*f, 0.5f, 0.5f)));
    EXPECT_TRUE(nearlyBlack(sample(*f, 0.5f, 1 - 700.0f / 1080))) << "content above the view is cut off";
    // The view ends at 440, and the content would go on past 380 if it were not clipped.
    EXPECT_TRUE(nearlyBlack(sample(*f, 0.5f, 1 - 380.0f / 1080))) << "content below the view is cut off";
}

} // namespace

// An opaque picture over the whole screen hides what lies under it, which is then not drawn; a
// see-through one does not.
TEST_F(WidgetFrames, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
    place("Under", nullptr, {960, 540}, {400, 200})->object().addComponent<Image>()->color = Color::red;
    auto* cover = place("Cover", nullptr, {960, 540}, {1920, 1080})->object().addComponent<Image>();
    // Sixteen bytes of 255 are 2 x 2 opaque white pixels. A picture is needed, as a batch without
    // one is not taken for a full-screen cover.
    cover->setPicture(std::make_shared<Picture>(2, 2, std::vector<std::uint8_t>(16, 255)));
    cover->color = ButtonOrange;
    auto f = frame();
    EXPECT_FALSE(mostlyRed(sample(*f, 0.5f, 0.5f)));
    const WidgetRenderer& drawn = *engine->module<WidgetRenderer>();
    EXPECT_EQ(drawn.drawCalls(), 1) << "only the cover";

    // Vertices with alpha below 1 fail the cover test, so the batch underneath is drawn again; the
    // two have different textures and cannot share one batch.
    cover->color.a = 0.5f;
    f = frame();
    EXPECT_EQ(drawn.drawCalls(), 2) << "the see-through cover and what shows through it";
}
