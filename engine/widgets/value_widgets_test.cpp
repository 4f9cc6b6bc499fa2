// Sliders, scroll bars and scroll views: values from dragging, and what the values place.

#include "engine/core/object_switch.h"
#include "engine/widgets/scroll_bar.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using namespace widget_testing;

// A 400 x 40 slider from x = 760 to 1160 at mid-height, with a fill and a handle.
class Sliders : public ::testing::Test {
protected:
    void SetUp() override {
        Image* track = rig.image("Slider", nullptr, {0, 0}, {400, 40});
        slider = track->object().addComponent<Slider>();
        slider->minValue = 10;
        slider->maxValue = 20;
        fill = rig.rect("Fill", &track->object(), {0, 0}, {0, 0});
        fill->anchorMin = {0, 0};
        fill->anchorMax = {0, 1};
        handle = rig.rect("Handle", &track->object(), {0, 0}, {20, 40});
        slider->fillRect = fill;
        slider->handleRect = handle;
        changes = slider->onValueChanged.listen([this](float v) { seen.push_back(v); });
    }
    Vec2 at(float x) const { return screenAt({x, 540}); }

    WidgetRig rig;
    Slider* slider = nullptr;
    RectLayout* fill = nullptr;
    RectLayout* handle = nullptr;
    std::vector<float> seen;
    Subscription changes;
};

TEST_F(Sliders, DraggingMapsThePointerToTheRange) {
    rig.mouseButton(true, at(860)); // a quarter along
    rig.frame();
    EXPECT_FLOAT_EQ(slider->value, 12.5f);
    rig.mouseMove(at(1060));
    rig.frame();
    EXPECT_FLOAT_EQ(slider->value, 17.5f);
    rig.mouseMove(at(1500)); // past the end: held at the maximum
    rig.frame();
    EXPECT_FLOAT_EQ(slider->value, 20);
    rig.mouseButton(false, at(1500));
    rig.frame();
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 17.5f, 20}));

    // The fill reaches the value and the handle stands on it.
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(fill->canvasRect().max.x, 1160);
    slider->setValue(15);
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(fill->canvasRect().max.x, 960);
    EXPECT_FLOAT_EQ(handle->canvasRect().center().x, 960);
}

TEST_F(Sliders, WholeNumbersAndReversedDirections) {
    slider->wholeNumbers = true;
    slider->setValue(13.4f);
    EXPECT_EQ(slider->value, 13);
    slider->setNormalizedValue(0.96f);
    EXPECT_EQ(slider->value, 20);
    seen.clear();
    slider->setValue(19.6f); // rounds to the value it has: no change to tell
    EXPECT_TRUE(seen.empty());

    slider->direction = Direction::RightToLeft;
    slider->wholeNumbers = false;
    rig.mouseButton(true, at(860));
    rig.frame();
    EXPECT_FLOAT_EQ(slider->value, 17.5f);
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(fill->canvasRect().min.x, 860);
    EXPECT_FLOAT_EQ(fill->canvasRect().max.x, 1160);

    slider->interactable = false;
    rig.mouseMove(at(1100));
    rig.frame();
    EXPECT_FLOAT_EQ(slider->value, 17.5f);
}

TEST(ScrollBars, HandleShowsValueAndSizeAndDragsAlong) {
    WidgetRig rig;
    Image* track = rig.image("Bar", nullptr, {0, 0}, {40, 500}); // y from 290 to 790
    auto* bar = track->object().addComponent<ScrollBar>();
    bar->direction = Direction::BottomToTop;
    bar->size = 0.2f;
    bar->value = 0.5f;
    RectLayout* handle = rig.rect("Handle", &track->object(), {0, 0}, {0, 0});
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    bar->handleRect = handle;
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(handle->canvasRect().min.y, 290 + 200);
    EXPECT_FLOAT_EQ(handle->canvasRect().max.y, 290 + 300);

    // A change makes the bar's calls: here one that shows a hidden panel.
    SceneObject* panel = rig.engine->createObject("Panel");
    panel->setActive(false);
    auto* shower = rig.engine->createObject("Shower")->addComponent<ObjectSwitch>();
    shower->show = {panel};
    bar->valueChangedActions = {{&shower->object(), "Switch", {}}};

    // Dragging up by a tenth of the travel (400 units) raises the value by a tenth.
    rig.mouseButton(true, screenAt({960, 540}));
    rig.frame();
    rig.mouseMove(screenAt({960, 580}));
    rig.frame();
    EXPECT_NEAR(bar->value, 0.6f, 1e-5f);
    EXPECT_TRUE(panel->activeSelf());
}

// A 400 x 300 view on content 1000 units tall, with a linked vertical bar.
class ScrollViews : public ::testing::Test {
protected:
    void SetUp() override {
        Image* frame = rig.image("View", nullptr, {0, 0}, {400, 300}); // y from 390 to 690
        view = frame->object().addComponent<ScrollView>();
        content = rig.rect("Content", &frame->object(), {0, 0}, {0, 1000});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        rig.image("Row", &content->object(), {0, 0}, {300, 1000}, Color::red);
        view->content = content;
        Image* barTrack = rig.image("Bar", nullptr, {300, 0}, {20, 300});
        bar = barTrack->object().addComponent<ScrollBar>();
        bar->direction = Direction::BottomToTop;
        view->verticalBar = bar;
    }

    WidgetRig rig;
    ScrollView* view = nullptr;
    RectLayout* content = nullptr;
    ScrollBar* bar = nullptr;
};

TEST_F(ScrollViews, DraggingMovesTheNormalisedPosition) {
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(content->canvasRect().max.y, 690) << "starts at the top";
    // Pulling the content up by 140 of its 700 hidden units.
    rig.mouseButton(true, screenAt({960, 500}));
    rig.frame();
    rig.mouseMove(screenAt({960, 600}));
    rig.frame();
    rig.mouseMove(screenAt({960, 640}));
    rig.frame();
    EXPECT_NEAR(view->verticalPosition, 1 - 140.0f / 700, 1e-4f);
    rig.widgets.layout();
    EXPECT_NEAR(content->canvasRect().max.y, 690 + 140, 1e-3f);
    EXPECT_NEAR(bar->value, view->verticalPosition, 1e-6f);
    EXPECT_NEAR(bar->size, 0.3f, 1e-6f);

    // Far past the end it stops at the bottom.
    rig.mouseMove(screenAt({960, 1500}));
    rig.frame();
    EXPECT_EQ(view->verticalPosition, 0);
}

TEST_F(ScrollViews, WheelAndBarSteerIt) {
    view->verticalPosition = 0.5f;
    rig.mouseMove(screenAt({960, 540}));
    rig.send(input_testing::wheel(1)); // away from the player: toward the top
    rig.frame();
    EXPECT_NEAR(view->verticalPosition, 0.5f + 60.0f / 700, 1e-4f);

    bar->setValue(0.25f);
    rig.widgets.layout();
    EXPECT_FLOAT_EQ(view->verticalPosition, 0.25f);
}

TEST_F(ScrollViews, ContentIsClippedToTheView) {
    rig.widgets.layout();
    WidgetMesh mesh;
    rig.widgets.buildMesh(mesh);
    bool clippedRow = false;
    for (const WidgetBatch& b : mesh.batches())
        if (b.clip) {
            clippedRow = true;
            EXPECT_EQ(*b.clip, (Rect{screenAt({760, 690}), screenAt({1160, 390})}));
        }
    EXPECT_TRUE(clippedRow);
    // The row outside the view takes no pointer there.
    EXPECT_EQ(rig.widgets.hit(screenAt({960, 300})), nullptr);
}

} // namespace
