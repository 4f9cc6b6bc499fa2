#pragma once
// The phone's local date and time. Tests and tools can stop it at a chosen moment and move it
// on by hand, so that anything counted in real days and minutes can be checked exactly.

#include "engine/core/engine_module.h"
#include "engine/platform/local_time.h"

#include <optional>

namespace engine {

class Engine;

class WallClock : public EngineModule {
public:
    static WallClock& of(Engine& engine);
    explicit WallClock(Engine&) {}

    LocalDateTime now() const;  // the system's local time, or the held moment

    void hold(LocalDateTime at) { held_ = at; }        // now() answers `at` until released
    void advance(std::int64_t seconds);                 // moves a held clock on; no effect otherwise
    void release() { held_.reset(); }

private:
    std::optional<LocalDateTime> held_;
};

}  // namespace engine
