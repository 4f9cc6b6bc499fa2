#pragma once
// The clocks of one engine. All durations are seconds.

#include <cstdint>

namespace engine {

class Time {
public:
    float delta() const { return inPhysicsStep_ ? fixedStep_ : delta_; } // scaled, clamped frame time
    float unscaledDelta() const { return unscaledDelta_; }               // real frame time
    double now() const { return now_; }                                  // game time since start
    double realNow() const { return realNow_; }                          // real time since start
    float fixedStep() const { return fixedStep_; }                       // length of one physics step
    float scale() const { return held_ ? 0 : scale_; }                   // 0 pauses, below 1 slows down
    float maxDelta() const { return maxDelta_; }                         // longest frame the game clock takes
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    void setScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

    // A pause hold: while held the game clock stands still whatever scale is set, and a scale
    // set meanwhile applies once the hold ends. Real time spent held is counted apart, so clocks
    // that should stand with a pause (the length of a slow-motion shot) can leave it out.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    double activeRealNow() const { return realNow_ - heldReal_; } // real time, held spans left out
    void setFixedStep(float step) { fixedStep_ = step > 1e-5f ? step : 1e-5f; }
    void setMaxDelta(float seconds) { maxDelta_ = seconds > 0 ? seconds : maxDelta_; }

private:
    friend class Engine;

    float delta_ = 0;
    float unscaledDelta_ = 0;
    double now_ = 0;
    double realNow_ = 0;
    float fixedStep_ = 0.02f;
    float scale_ = 1;
    bool held_ = false;
    double heldReal_ = 0;
    float maxDelta_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace engine
