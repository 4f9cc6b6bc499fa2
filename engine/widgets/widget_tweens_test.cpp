/*
 * Runs tweens on a headless widget rig in steps of 1/60 second, and checks values half way and
 * after the end. The half-way checks use a linear ease, so the expected number is the plain
 * midpoint, and allow a tolerance for frame steps. The final checks run more frames than the tween
 * lasts and then expect the exact target.
 */
#include "engine/widgets/widget_tweens.h"

#include "engine/tween/ease.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(WidgetTweens, GroupAlphaColourSliderAndCounterFollowTheirTweens) {
    widget_testing::WidgetRig rig;
    auto* group = rig.canvas->object().addComponent<TransparencyGroup>();
    Image* image = rig.image("Bar", nullptr, {0, 0}, {100, 20}, Color::red);
    auto* label = rig.rect("Score", nullptr, {0, 50}, {200, 40})->object().addComponent<Text>();
    auto* slider = rig.rect("Volume", nullptr, {0, -50}, {200, 20})->object().addComponent<Slider>();
    float heard = -1;
    Subscription listening = slider->onValueChanged.listen([&](float v) { heard = v; });

    fade(*group, 0, 1).ease(Ease::Linear);
    tint(*image, Color::blue, 1).ease(Ease::Linear);
    slide(*slider, 1, 1).ease(Ease::Linear);
    countUp(*label, 0, 10, 1).ease(Ease::Linear);
    // 30 frames make 0.5 s of a 1 s tween; the 0.05 tolerance equals three frames of progress.
    testing_support::runFrames(*rig.engine, 30, 1.0 / 60.0); // half way
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(image->color.r, 0.5f, 0.05f);
    EXPECT_NEAR(image->color.b, 0.5f, 0.05f);
    EXPECT_NEAR(slider->value, 0.5f, 0.05f);
    // The listener must have heard the very value the slider now holds, which shows that the tween
    // notifies on the way and not only at the end.
    EXPECT_FLOAT_EQ(heard, slider->value);
    EXPECT_EQ(label->text, "5");
    // 70 frames in all, about 1.17 s, so every tween is past its end.
    testing_support::runFrames(*rig.engine, 40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(image->color, Color::blue);
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(label->text, "10");
}

TEST(WidgetTweens, AFadedVisualKeepsItsHueAndADestroyedOneEndsQuietly) {
    widget_testing::WidgetRig rig;
    Image* image = rig.image("Flash", nullptr, {0, 0}, {10, 10}, Color::yellow);
    Tween t = fade(*image, 0, 0.5f);
    testing_support::runFrames(*rig.engine, 40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FALSE(t.isPlaying());

    Image* doomed = rig.image("Doomed", nullptr, {0, 0}, {10, 10});
    Tween gone = fade(*doomed, 0, 1);
    // Destroyed before the tween's first frame; the 90 frames that follow outlast its 1 s.
    rig.engine->destroy(doomed->object());
    testing_support::runFrames(*rig.engine, 90, 1.0 / 60.0);
    EXPECT_FALSE(gone.isPlaying());
}

TEST(WidgetTweens, ARectScalesAndMovesAndItsHeightAloneCanMove) {
    widget_testing::WidgetRig rig;
    RectLayout* frame = rig.rect("Frame", nullptr, {30, 40}, {200, 100});
    scaleTo(*frame, {2, 0.5f}, 0.5f).ease(Ease::Linear);
    moveTo(*frame, {130, 140}, 0.5f).ease(Ease::Linear);
    // 0.25 s of 0.5 s: scale goes from 1 to 1.5 and 0.75, and x from 30 to 80.
    testing_support::runFrames(*rig.engine, 15, 1.0 / 60.0); // half way
    EXPECT_NEAR(frame->scale.x, 1.5f, 0.05f);
    EXPECT_NEAR(frame->scale.y, 0.75f, 0.05f);
    EXPECT_NEAR(frame->position.x, 80, 3);
    testing_support::runFrames(*rig.engine, 20, 1.0 / 60.0);
    EXPECT_EQ(frame->scale, Vec2(2, 0.5f));
    EXPECT_EQ(frame->position, Vec2(130, 140));

    // Starts from (130, 140), where the last move ended; x must still be 130 afterwards.
    moveHeightTo(*frame, -1100, 0.25f);
    testing_support::runFrames(*rig.engine, 20, 1.0 / 60.0);
    EXPECT_EQ(frame->position, Vec2(130, -1100));
}

} // namespace
