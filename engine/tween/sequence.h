#pragma once
// A timeline of tweens, pauses and calls, played as one tween: it has the same settings and
// controls (delay, loops, clock, onComplete, kill, pause). The tweens in it follow the
// sequence's clock and pause; their own delay and loops stretch their place on the timeline,
// and their completion callbacks run as the sequence passes their end.
//
// Build a sequence in the frame it was made in: a tween joins only before it has started
// playing, and the timeline is laid out as it plays. Calls run when the sequence passes them
// playing forwards (every loop, not on the way back of a yoyo).

#include "engine/tween/tween.h"

#include <functional>

namespace engine {

class Engine;

class Sequence : public Tween {
public:
    Sequence() = default; // an empty handle; make one with Sequence::make
    // A new, empty sequence, playing from the next late frame of the engine's tween module.
    static Sequence make(Engine& engine);

    Sequence& append(const Tween& tween);             // starts when everything before it has ended
    Sequence& join(const Tween& tween);               // starts with the item added last
    Sequence& appendDelay(float seconds);             // a pause after everything before it
    Sequence& appendCall(std::function<void()> call); // runs when everything before it has ended

private:
    using Tween::Tween;
    Sequence& add(const Tween* tween, std::function<void()> call, float pause, bool joined);
};

} // namespace engine
