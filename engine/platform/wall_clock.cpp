/*
 * Tells local time in one of three modes picked by two optionals: neither set reads the system
 * clock, held_ alone stands still, and both together run on engine time.
 */
#include "engine/platform/wall_clock.h"

#include "engine/core/engine.h"

#include <cmath>
#include <ctime>

namespace engine {

WallClock& WallClock::of(Engine& engine) {
    return engine.moduleOrAdd<WallClock>();
}

LocalDateTime WallClock::now() const {
    if (held_ && followedSince_) {
        // The frame clock sums frame times: a run of whole seconds may fall a rounding short.
        const double elapsed = engine_.time().realNow() - *followedSince_ + 1e-6;
        // An elapsed 2.9999999 becomes 3.0000009 and floors to 3, not 2.
        return held_->plusSeconds(static_cast<std::int64_t>(std::floor(elapsed)));
    }
    if (held_) return *held_;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0; a leap second is given as 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void WallClock::hold(LocalDateTime at) {
    held_ = at;
    followedSince_.reset();
}

void WallClock::follow(LocalDateTime at) {
    held_ = at;
    followedSince_ = engine_.time().realNow();
}

void WallClock::release() {
    held_.reset();
    followedSince_.reset();
}

void WallClock::advance(std::int64_t seconds) {
    // Only the base moves, so followed time still adds up: 5 s in, advance(60) gives base + 65 s.
    if (held_) held_ = held_->plusSeconds(seconds);
}

} // namespace engine
