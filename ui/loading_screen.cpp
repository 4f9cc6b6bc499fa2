/*
 * Prepares and plays the progress bar. ResetBar puts the widgets in their starting state,
 * TakePicture may swap the background, and RunBar animates from there and calls back at the end.
 * Each widget is optional, and a missing one only drops its own part.
 */
#include "ui/loading_screen.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/tween/sequence.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_tweens.h"

void LoadingScreen::ResetBar() {
    if (engine::Slider* bar = slider.get()) {
        bar->setValue(0);
        bar->object().setActive(false);
    }
    if (engine::Image* bg = bgImg.get()) bg->color = engine::Color::black;
    // White with zero alpha, so that the later fade has only the alpha to raise.
    if (engine::Image* fill = fillImg.get()) fill->color = {1, 1, 1, 0};
    if (engine::Text* caption = loadText.get()) caption->color = {1, 1, 1, 0};
}

void LoadingScreen::TakePicture(std::shared_ptr<engine::Picture> picture, const char* missingLine) {
    if (!picture) {
        engine().log().plain(missingLine);
        return;
    }
    engine::Image* bg = bgImg.get();
    if (!bg) return;
    bg->setPicture(std::move(picture));
    bg->color = engine::Color::white;
}

// With loadSpeed 1 the callback comes after about 3.2 seconds: the wait of 0.2, the fill's fade of
// 1, then two slides of 1 each. The caption fades beside the sequence and adds no time. Without
// slider or fill their steps are left out, and `whenFull` still runs.
engine::Routine LoadingScreen::RunBar(std::function<void()> whenFull) {
    co_await engine::waitRealSeconds(0.2f);
    engine::Slider* progress = slider.get();
    if (progress) progress->object().setActive(true);
    if (engine::Text* caption = loadText.get())
        engine::fade(*caption, 1, 1).ease(engine::Ease::OutCircular).clock(engine::TweenClock::Real);
    engine::Sequence bar = engine::Sequence::make(engine());
    if (engine::Image* fill = fillImg.get())
        bar.append(engine::fade(*fill, 1, 1).ease(engine::Ease::OutCircular));
    if (progress)
        bar.append(engine::slide(*progress, 0.6f, loadSpeed)).append(engine::slide(*progress, 1, loadSpeed));
    bar.appendCall(std::move(whenFull));
    bar.clock(engine::TweenClock::Real);
}

REGISTER_COMPONENT(LoadingScreen,
                   BASE(BasePanel),
                   FIELD(slider),
                   FIELD(bgImg),
                   FIELD(fillImg),
                   FIELD(loadText),
                   FIELD(loadSpeed));
