// Rect layout: anchors, pivots and offsets under a parent, canvas scales, and scene files.

#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace widget_testing;

// One placement: the child's layout fields and the rectangle they should give. The text names the
// case in a failure message.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected; // canvas units inside a parent at (100, 200)..(500, 400)
};

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, PlaceTheRectInItsParent) {
    const LayoutCase& c = GetParam();
    WidgetRig rig;
    RectLayout* parent = rig.rect("Parent", nullptr, {100, 200}, {400, 200}, {0, 0});
    // With pivot and anchors at the bottom-left, position is the rect's own bottom-left corner, so
    // (100, 200) and a size of 400 x 200 reach to (500, 400), the parent that the table assumes.
    parent->pivot = {0, 0};
    RectLayout* r = rig.rect("Child", &parent->object(), {0, 0}, {0, 0});
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->position = c.position;
    r->size = c.size;
    // Rects are worked out by the layout pass, so it must run after the fields are set and before
    // canvasRect() is read.
    rig.widgets.layout();
    EXPECT_EQ(r->canvasRect(), c.expected)
        << c.what << ": " << r->canvasRect().min.x << "," << r->canvasRect().min.y << " "
        << r->canvasRect().max.x << "," << r->canvasRect().max.y;
    // Offsets read back as the edges' distances from the anchors.
    Rect anchors{parent->canvasRect().at(c.anchorMin), parent->canvasRect().at(c.anchorMax)};
    // For "stretched with margins" the anchors are the parent's own corners, so the offsets are
    // (10, 20) and (-10, -20): positive is inwards at the minimum edges and outwards at the
    // maximum ones.
    EXPECT_EQ(r->offsetMin(), c.expected.min - anchors.min) << c.what;
    EXPECT_EQ(r->offsetMax(), c.expected.max - anchors.max) << c.what;
}

// In these cases the rect's size is the distance between its anchors plus the size field, and its
// pivot lies at the same fraction between the anchors, moved by position. "Moved" puts the pivot
// at (300, 300) + (10, -20) = (310, 280), and half of 100 x 50 either side gives (260, 255)..(360,
// 305). "Stretched with margins" is 400 - 20 by 200 - 40, so 380 x 160 about the parent's centre.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutCases,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 275}, {350, 325}}},
        LayoutCase{"moved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, -20},
                   {100, 50},
                   {{260, 255}, {360, 305}}},
        LayoutCase{"top-left corner, pivot top-left",
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {5, -5},
                   {40, 20},
                   {{105, 375}, {145, 395}}},
        LayoutCase{"bottom-right, pivot at its corner",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {0, 0},
                   {40, 20},
                   {{460, 200}, {500, 220}}},
        LayoutCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 200}, {500, 400}}},
        LayoutCase{"stretched with margins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {{110, 220}, {490, 380}}},
        LayoutCase{
            "a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{100, 370}, {500, 400}}},
        LayoutCase{"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {{100, 200}, {300, 400}}}));

TEST(Layout, OffsetsSetTheEdges) {
    WidgetRig rig;
    RectLayout* r = rig.rect("Panel", nullptr, {0, 0}, {0, 0});
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // An off-centre pivot makes the test stricter: the edges must land on the offsets whatever
    // pivot the position is measured from.
    r->pivot = {0.25f, 0.75f};
    r->setOffsets({10, 20}, {-30, -40});
    rig.widgets.layout();
    // The parent is the 1920 x 1080 canvas, so the maximum edges are 1920 - 30 and 1080 - 40.
    EXPECT_EQ(r->canvasRect(), (Rect{{10, 20}, {1890, 1040}}));
    // On the screen y runs down, so the top edge at 1040 becomes 1080 - 1040 = 40 and the bottom
    // edge at 20 becomes 1060.
    EXPECT_EQ(r->screenRect(), (Rect{{10, 40}, {1890, 1060}}));
}

TEST(Layout, ScaleAndRotationCarryTheChildren) {
    WidgetRig rig;
    RectLayout* parent = rig.rect("Parent", nullptr, {0, 0}, {200, 100}); // centred at (960, 540)
    parent->scale = {2, 2};
    RectLayout* child = rig.rect("Child", &parent->object(), {50, 0}, {10, 10});
    rig.widgets.layout();
    // The parent's scale doubles both the child's offset and its size: the centre is 960 + 2 * 50
    // = 1060 and the 10 units become 20.
    EXPECT_EQ(child->canvasRect(), (Rect{{1050, 530}, {1070, 550}}));
    EXPECT_TRUE(child->containsScreenPoint(screenAt({1060, 540})));

    parent->scale = {1, 1};
    parent->rotation = 90; // counter-clockwise: the child's offset to the right now points up
    // The new scale and rotation reach the child's rect through another layout pass.
    rig.widgets.layout();
    Rect turned = child->canvasRect();
    // Compared with a tolerance, because a quarter turn goes through rounded trigonometry.
    EXPECT_NEAR(turned.center().x, 960, 1e-3f);
    EXPECT_NEAR(turned.center().y, 590, 1e-3f);
    EXPECT_TRUE(child->containsScreenPoint(screenAt({960, 590})));
    // This is where the child would be without the rotation, so a hit test that ignored the turn
    // would fail here.
    EXPECT_FALSE(child->containsScreenPoint(screenAt({1010, 540})));
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScales, FollowTheScreen) {
    const ScaleCase& c = GetParam();
    // A bare canvas with no rig is enough: scaleFor reads its own fields and the screen passed in.
    // The reference stays at its default of 1920 x 1080.
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// A screen of 2400 x 1080 has ratios 1.25 and 1, so match 0 gives 1.25, match 1 gives 1 and the
// balance gives the square root of 1.25. The last case has no width, where a logarithm would be
// useless, and must fall back to 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScales,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0.5f, 1}, ScaleCase{{960, 540}, 0, 0.5f},
                                           ScaleCase{{2400, 1080}, 0, 1.25f}, ScaleCase{{2400, 1080}, 1, 1},
                                           // A wide phone at a balance: the geometric mean of both.
                                           ScaleCase{{2400, 1080}, 0.5f, 1.118034f},
                                           ScaleCase{{1280, 720}, 0.5f, 2.0f / 3},
                                           ScaleCase{{0, 720}, 0.5f, 1}));

TEST(Layout, CanvasCoversTheScreenInCanvasUnits) {
    WidgetRig rig;
    // Both ratios are 2/3 here, so the scale is 2/3 whatever the match, and the canvas still
    // measures 1920 x 1080 units.
    rig.input.setScreenSize({1280, 720});
    RectLayout* corner = rig.rect("Corner", nullptr, {0, 0}, {192, 108}, {1, 1});
    corner->pivot = {1, 1};
    rig.widgets.layout();
    EXPECT_EQ(rig.canvas->frame().size(), Vec2(1920, 1080));
    EXPECT_EQ(rig.canvas->getComponent<RectLayout>()->canvasRect(), (Rect{{0, 0}, {1920, 1080}}));
    Rect px = corner->screenRect();
    // The corner rect of 192 x 108 units is 128 x 72 pixels, held to the top-right of the screen.
    // The top is y = 0 in pixels, so its lower edge is at 72.
    EXPECT_NEAR(px.min.x, 1280 - 128, 1e-3f);
    EXPECT_NEAR(px.max.y, 72, 1e-3f);
}

TEST(Layout, SceneFilesSetRectsWithTheRectKey) {
    // Declared before the engine so that it is destroyed after it, and the files stay in place
    // while the engine can read them.
    testing_support::TempFolder folder;
    folder.write("scenes/Menu.json", R"({ "objects": [
        { "name": "Canvas", "components": { "Canvas": { "sortOrder": 2 } },
          "children": [ { "name": "Bar",
                          "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "size": [0, 80] },
                          "components": { "Image": { "color": [0, 0, 1, 1] } } } ] } ] })");
    folder.write("scenes/Twice.json", R"({ "objects": [
        { "name": "Bad", "rect": { "size": [1, 1] },
          "components": { "RectLayout": { "size": [2, 2] } } } ] })");
    folder.write("scenes/Typo.json", R"({ "objects": [ { "name": "Bad", "rect": { "sise": [1, 1] } } ] })");
    auto e = testing_support::makeTestEngine({.assetsDir = folder.path()});
    // The screen equals the reference resolution, so the scale is 1 and canvas units can be read
    // as pixels.
    Input::of(*e).setScreenSize({1920, 1080});
    Widgets& widgets = Widgets::of(*e);
    ASSERT_TRUE(e->scenes().loadNow("Menu"));
    widgets.layout();
    SceneObject* bar = e->find("Canvas/Bar");
    // An ASSERT rather than an EXPECT: it ends the test here instead of going on to use a null
    // object.
    ASSERT_NE(bar, nullptr);
    // The bar is anchored along the top with its pivot on its top edge, so its 80 units hang down
    // from 1080 to 1000.
    EXPECT_EQ(bar->getComponent<RectLayout>()->canvasRect(), (Rect{{0, 1000}, {1920, 1080}}));

    // A rect given both by the short key and as a component makes the load fail; neither one
    // quietly wins.
    EXPECT_FALSE(e->scenes().loadNow("Twice"));
    EXPECT_TRUE(e->log().contains("'rect' and components.RectLayout both given"));
    EXPECT_FALSE(e->scenes().loadNow("Typo"));
    // A misspelt field fails the load as well, and the log names it under RectLayout, the
    // component that the "rect" key fills in.
    EXPECT_TRUE(e->log().contains("RectLayout.sise"));
}

} // namespace
