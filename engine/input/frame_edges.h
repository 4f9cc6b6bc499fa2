#pragma once
// A held/not-held state that remembers the frames of its last press and release, so "pressed this
// frame" stays true for the whole frame (physics steps included) without anyone clearing it.

#include <cstdint>
#include <limits>

namespace engine {

struct FrameEdges {
    static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::min();

    bool held = false;
    std::int64_t pressedFrame = Never;
    std::int64_t releasedFrame = Never;

    // Repeated presses while held (key repeat) and releases while up change nothing.
    void press(std::int64_t frame) {
        if (held) return;
        held = true;
        pressedFrame = frame;
    }
    void release(std::int64_t frame) {
        if (!held) return;
        held = false;
        releasedFrame = frame;
    }
    void set(bool down, std::int64_t frame) { down ? press(frame) : release(frame); }

    bool pressedIn(std::int64_t frame) const { return pressedFrame == frame; }
    bool releasedIn(std::int64_t frame) const { return releasedFrame == frame; }
};

} // namespace engine
