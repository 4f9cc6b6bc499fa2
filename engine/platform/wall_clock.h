#pragma once
// The phone's local date and time. Tests and tools can stop it at a chosen moment and move it
// on by hand, so that anything counted in real days and minutes can be checked exactly; runs on
// the virtual frame clock can start it at a chosen moment and let it move on with that clock.

#include "engine/core/engine_module.h"
#include "engine/platform/local_time.h"

#include <optional>

namespace engine {

class Engine;

class WallClock : public EngineModule {
public:
    static WallClock& of(Engine& engine);
    explicit WallClock(Engine& engine) : engine_(engine) {}

    LocalDateTime now() const; // the system's local time, or the held or followed moment

    void hold(LocalDateTime at); // now() answers `at` until released
    // now() answers `at` moved on by the whole seconds of the engine's real time (the frame clock,
    // virtual in headless runs) since this call, until held or released.
    void follow(LocalDateTime at);
    void advance(std::int64_t seconds); // moves a held or followed clock on; no effect otherwise
    void release();

private:
    Engine& engine_;
    std::optional<LocalDateTime> held_;
    std::optional<double> followedSince_; // engine real time when follow() was called
};

} // namespace engine
