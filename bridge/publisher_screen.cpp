/*
 * Draws toasts, alerts and the reward break over the game and turns clicks and keys into their
 * answers. Requests only store state: an expiry time for a toast, a queue entry for an alert, and
 * a callback with an end time for the break, where a set callback means that a break is running.
 * onFrame drops old toasts and handles input, and onOverlay paints what is left. Both take the
 * button boxes from the same layout functions, so the drawn button is the one that can be hit, and
 * both put a break before the alerts.
 */
#include "bridge/publisher_screen.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr double ToastSeconds = 2.5;
const engine::Color Dim{0, 0, 0, 0.82f};
const engine::Color PanelColour{0.13f, 0.15f, 0.19f, 0.97f};
const engine::Color ActiveButton{0.96f, 0.66f, 0.12f, 1};
const engine::Color IdleButton{0.35f, 0.37f, 0.42f, 1};

engine::overlay::Rect rect(float x, float y, float w, float h) {
    return {x, y, w, h};
}

} // namespace

void PublisherScreen::toast(std::string text) {
    // Stored as a point in time, not a countdown: a toast raised at 10 s goes in the first frame
    // at or after 12.5 s.
    toasts_.push_back({std::move(text), engine().time().realNow() + ToastSeconds});
}

void PublisherScreen::alert(std::string text) {
    alerts_.push_back(std::move(text));
}

void PublisherScreen::rewardBreak(float seconds, std::function<void(bool)> done) {
    // A new request while one runs replaces it, as the layer's one result slot does.
    if (breakDone_) skipBreak();
    breakDone_ = std::move(done);
    breakEnds_ = engine().time().realNow() + seconds;
}

float PublisherScreen::breakLeft() const {
    return static_cast<float>(std::max(0.0, breakEnds_ - engine().time().realNow()));
}

void PublisherScreen::finishBreak() {
    if (!breakDone_ || breakLeft() > 0) return;
    auto done = std::move(breakDone_);
    // Cleared by hand because a moved-from std::function has no specified state and breakRunning()
    // reads this one. It happens before the call, since `done` may start another break, which
    // clearing afterwards would wipe out.
    breakDone_ = nullptr;
    done(true);
}

void PublisherScreen::skipBreak() {
    if (!breakDone_) return;
    auto done = std::move(breakDone_);
    breakDone_ = nullptr;
    done(false);
}

void PublisherScreen::dismissAlert() {
    if (!alerts_.empty()) alerts_.erase(alerts_.begin());
}

PublisherScreen::BreakTexts PublisherScreen::breakTexts() const {
    // Rounded up, so 4.2 s left reads as 5 and the text never shows 0 s; the ready text appears
    // exactly when finishBreak() would accept.
    const float left = std::ceil(breakLeft());
    return {AdShow::AdFanYi("奖励时间", "Reward break"),
            left > 0 ? AdShow::AdFanYi(fmt::format("{:.0f} 秒后可领取奖励", left),
                                       fmt::format("Your reward is ready in {:.0f} s", left))
                     : AdShow::AdFanYi("奖励已可领取", "Your reward is ready"),
            AdShow::AdFanYi("领取", "Finish"), AdShow::AdFanYi("跳过", "Skip")};
}

engine::Vec2 PublisherScreen::screen() const {
    if (auto* input = engine().module<engine::Input>()) return input->screenSize();
    return {1280, 720};
}

// Limited by both sides so that it fits wide and tall screens. At 1280 x 720 the width is min(768,
// 864) = 768 and the height min(360, 460.8) = 360, which puts the corner at (256, 180).
PublisherScreen::Box PublisherScreen::panel() const {
    engine::Vec2 s = screen();
    float w = std::min(s.x * 0.6f, s.y * 1.2f), h = std::min(s.y * 0.5f, w * 0.6f);
    return {(s.x - w) / 2, (s.y - h) / 2, w, h};
}

PublisherScreen::Box PublisherScreen::finishButton() const {
    Box p = panel();
    float w = p.w * 0.38f, h = p.h * 0.2f;
    // Measured up from the panel's lower edge; for the 768 x 360 panel at (256, 180) the button is
    // about 292 x 72 at (317, 432). The Skip and OK buttons take their size and height on the
    // screen from it.
    return {p.x + p.w * 0.08f, p.y + p.h - h - p.h * 0.1f, w, h};
}

PublisherScreen::Box PublisherScreen::skipButton() const {
    Box f = finishButton();
    Box p = panel();
    return {p.x + p.w - f.w - p.w * 0.08f, f.y, f.w, f.h};
}

PublisherScreen::Box PublisherScreen::okButton() const {
    Box f = finishButton();
    Box p = panel();
    return {p.x + (p.w - f.w) / 2, f.y, f.w, f.h};
}

bool PublisherScreen::clicked(const Box& box) const {
    auto* input = engine().module<engine::Input>();
    if (!input) return false;
    // The mouse is tested here, so the loop below passes over the finger that carries the mouse's
    // id.
    if (input->mousePressed(engine::MouseButton::Left) && box.contains(input->mousePosition())) return true;
    for (const engine::Finger& f : input->fingers())
        if (f.id != engine::Finger::MouseId && f.beganThisFrame && box.contains(f.position)) return true;
    return false;
}

bool PublisherScreen::takesInput() const {
    return breakRunning() || alertShowing() || busyFrame_ == engine().time().frameCount();
}

void PublisherScreen::onFrame() {
    // Noted before any input is handled, so takesInput() stays true for the rest of a frame in
    // which a click or key closes the break or alert.
    if (breakRunning() || alertShowing()) busyFrame_ = engine().time().frameCount();
    double now = engine().time().realNow();
    std::erase_if(toasts_, [now](const Toast& t) { return t.until <= now; });
    auto* input = engine().module<engine::Input>();
    if (breakDone_) {
        // Finish is tried first, and a press before the countdown ends does nothing: finishBreak()
        // returns early and the Skip branch is not reached.
        if (clicked(finishButton()) || (input && input->keyPressed("return")))
            finishBreak();
        else if (clicked(skipButton()) || (input && input->keyPressed("escape")))
            skipBreak();
    } else if (!alerts_.empty()) {
        if (clicked(okButton()) || (input && (input->keyPressed("return") || input->keyPressed("escape"))))
            dismissAlert();
    }
}

void PublisherScreen::onOverlay() {
    namespace ov = engine::overlay;
    engine::Vec2 s = screen();
    // One 26th of the screen height, about 27.7 at 720, but not below 18, which takes over on
    // screens lower than 468.
    float type = std::max(18.0f, s.y / 26);
    auto centred = [&](std::string_view text, float y, float size, const engine::Color& c) {
        engine::Vec2 t = ov::textSize(text, size);
        ov::label(text, {(s.x - t.x) / 2, y}, size, c);
    };
    auto button = [&](const Box& b, std::string_view text, bool active) {
        ov::fillRect(rect(b.x, b.y, b.w, b.h), active ? ActiveButton : IdleButton, b.h * 0.25f);
        engine::Vec2 t = ov::textSize(text, type);
        ov::label(text, {b.x + (b.w - t.x) / 2, b.y + (b.h - t.y) / 2}, type, engine::Color::black);
    };

    if (breakDone_) {
        ov::fillRect(rect(0, 0, s.x, s.y), Dim);
        Box p = panel();
        ov::fillRect(rect(p.x, p.y, p.w, p.h), PanelColour, type * 0.6f);
        const BreakTexts texts = breakTexts();
        centred(texts.title, p.y + p.h * 0.1f, type * 1.4f, engine::Color::white);
        centred(texts.countdown, p.y + p.h * 0.38f, type, engine::Color{0.85f, 0.88f, 0.92f, 1});
        button(finishButton(), texts.finish, breakLeft() <= 0);
        button(skipButton(), texts.skip, true);
    } else if (!alerts_.empty()) {
        ov::fillRect(rect(0, 0, s.x, s.y), engine::Color{0, 0, 0, 0.5f});
        Box p = panel();
        ov::fillRect(rect(p.x, p.y, p.w, p.h), PanelColour, type * 0.6f);
        ov::textArea(alerts_.front(), rect(p.x + p.w * 0.08f, p.y + p.h * 0.12f, p.w * 0.84f, p.h * 0.5f),
                     type, engine::Color::white);
        button(okButton(), AdShow::AdFanYi("确定", "OK"), true);
    }
    // The oldest toast sits lowest, at 80% of the height (576 at 720), and each later one is
    // placed above it by its text height plus twice the padding.
    float y = s.y * 0.8f;
    for (const Toast& t : toasts_) {
        engine::Vec2 size = ov::textSize(t.text, type);
        float pad = type * 0.6f;
        ov::fillRect(rect((s.x - size.x) / 2 - pad, y - pad / 2, size.x + 2 * pad, size.y + pad),
                     engine::Color{0, 0, 0, 0.75f}, pad);
        ov::label(t.text, {(s.x - size.x) / 2, y}, type, engine::Color::white);
        y -= size.y + pad * 2;
    }
}

REGISTER_COMPONENT(PublisherScreen);
