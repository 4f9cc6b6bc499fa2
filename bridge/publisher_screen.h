#pragma once
// What the desktop publisher shows over the game: short toasts, alerts with an OK button, and
// the reward break that stands in for a rewarded video (finish after its countdown, or skip).
// Clicks, taps, Enter and Escape answer it.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PublisherScreen : public engine::Component {
public:
    void toast(std::string text);
    void alert(std::string text);
    // Runs a reward break of `seconds`; `done` gets true when sat through, false when skipped.
    void rewardBreak(float seconds, std::function<void(bool)> done);

    bool breakRunning() const { return static_cast<bool>(breakDone_); }
    bool alertShowing() const { return !alerts_.empty(); }
    // Whether it takes the player's clicks and keys in this frame: it shows a break or an alert,
    // or did when the frame began (a key that closed it is its key, not the game's).
    bool takesInput() const;
    void finishBreak(); // as the Finish button: only once the countdown has run
    void skipBreak();
    void dismissAlert();

    // What the reward break says now, in the game's language.
    struct BreakTexts {
        std::string title, countdown, finish, skip;
    };
    BreakTexts breakTexts() const;

protected:
    void onFrame() override;
    void onOverlay() override;

private:
    struct Toast {
        std::string text;
        double until; // real seconds
    };
    struct Box {
        float x, y, w, h;
        bool contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    engine::Vec2 screen() const;
    Box panel() const;
    Box finishButton() const;
    Box skipButton() const;
    Box okButton() const;
    float breakLeft() const;
    bool clicked(const Box& box) const;

    std::vector<Toast> toasts_;
    std::vector<std::string> alerts_; // oldest on top until dismissed
    std::function<void(bool)> breakDone_;
    double breakEnds_ = 0;        // real seconds
    std::int64_t busyFrame_ = -1; // the last frame that began with a break or an alert up
};
