#include "engine/platform/wall_clock.h"

#include "engine/core/engine.h"

#include <ctime>

namespace engine {

WallClock& WallClock::of(Engine& engine) {
    return engine.moduleOrAdd<WallClock>();
}

LocalDateTime WallClock::now() const {
    if (held_) return *held_;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

void WallClock::advance(std::int64_t seconds) {
    if (held_) held_ = held_->plusSeconds(seconds);
}

}  // namespace engine
