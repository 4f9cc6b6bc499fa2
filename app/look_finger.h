#pragma once
// A thumb on the look pad, for a bot: it turns the view the way a player's drag does, through
// the touch controls the look controller reads, never by setting the view's angles. The thumb
// comes down on the pad's free middle and, when a drag would run off the screen, lifts and comes
// down there again, as a thumb does.

#include "engine/core/math.h"

#include <cstdint>

namespace engine {
class Engine;
}

class LookFinger {
public:
    explicit LookFinger(engine::Engine& e) : e_(e) {}

    // Drags by this many pixels (right and down positive) for the next frame.
    void drag(engine::Vec2 pixels);
    // Takes the thumb off the screen.
    void lift();

    // Degrees the next frame turns the view by per pixel dragged, for a view of that vertical
    // field of view (degrees); 0 while the view cannot turn (no look pad, time stopped).
    float degreesPerPixel(float fieldOfView) const;

private:
    engine::Engine& e_;
    bool down_ = false;
    std::int64_t id_ = 1; // a new id for each touch
    engine::Vec2 at_{};   // pixels
};
