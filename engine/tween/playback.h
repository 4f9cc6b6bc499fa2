#pragma once
// The one timing core behind every tween and sequence: delay, loops, direction, completion.
// A kind only says how long one loop lasts and what its target looks like at a moment of it.
// Private to the tween folder.

#include "engine/tween/tween.h"

#include <functional>

namespace engine {

// Seconds as given when they are finite and >= 0; otherwise a logged error and 0.
float checkedSeconds(float seconds, const char* what);

class Playback {
public:
    virtual ~Playback() = default;

    // Settings, checked by the handle.
    float delay = 0; // seconds
    int loops = 1;   // or EndlessLoops
    LoopMode loopMode = LoopMode::Restart;
    TweenClock clock = TweenClock::Game;
    Ease curve = Ease::OutQuadratic;
    std::function<void()> onComplete;

    bool paused = false;
    bool inSequence = false; // a sequence drives it; the module no longer does

    // Seconds from the start, delay included, to the end of the last loop; infinite when endless.
    double length() const;
    bool hasEnded() const { return ended_; }
    bool hasBegun() const { return begun_; }

    void advance(double seconds) { moveTo(position_ + seconds); }
    // Sets the state at `position` seconds from the start. A sequence playing backwards moves its
    // children backwards too, which takes an ended child back into play.
    void moveTo(double position);
    // Back to the start, to play again: the target returns to its start value.
    void rewind();
    // Ends now; with complete, the target first takes its end state and onComplete runs.
    void kill(bool complete);

protected:
    virtual double loopLength() const = 0; // seconds of one loop
    virtual bool begin() = 0;              // called once, when the delay has passed; false: target gone
    virtual bool seek(double local) = 0;   // the state at local seconds into a loop; false: target gone
    virtual void jumpToStart() = 0;        // the state at the start, when a loop restarts
    virtual void stopped() {}              // after a kill or the loss of the target

private:
    bool seekInLoop(long loop, double local); // plays odd yoyo loops backwards
    void finish();                            // the last loop has ended
    void stop();                              // ends for good: killed, or the target is gone

    double position_ = 0;
    long loop_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    bool stopped_ = false; // killed or target destroyed: never moves again
};

} // namespace engine
