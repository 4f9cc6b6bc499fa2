/*
 * Stores time, progress and weight set by hand: each is clamped to its range, and a NaN or
 * infinite input becomes 0.
 */
#include "engine/anim/clip_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

// `clip` must not be null. `wrap` is declared before `clip_`, so it is read from the parameter
// before that is moved from.
ClipState::ClipState(std::string name, std::string path, std::shared_ptr<const AnimationClip> clip)
    : wrap(clip->wrap), name_(std::move(name)), path_(std::move(path)), clip_(std::move(clip)) {}

void ClipState::setTime(float seconds) {
    time_ = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, clip_->cycle(wrap)) : 0.0;
}

float ClipState::progress() const {
    return clip_->clipTime(wrap, time_) / clip_->length;
}

void ClipState::setProgress(float fraction) {
    time_ =
        std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) * static_cast<double>(clip_->length) : 0.0;
}

void ClipState::setWeight(float weight) {
    weight_ = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    fading_ = false;
}

} // namespace engine
