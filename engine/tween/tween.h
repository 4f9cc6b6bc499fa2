#pragma once
// A handle to a running tween or sequence. Creating one starts it on the next late frame; the
// handle stays valid after the tween has ended, when it simply reports that it is not playing.
// Settings are read as the tween plays, so set them right after creating it.
//
// A tween whose target is destroyed ends quietly: its setter is never called again and its
// completion callback does not run (the callback usually touches the same target).

#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace engine {

class Playback;

enum class TweenClock {
    Game, // scaled game time: held while the time scale is 0
    Real, // real time: runs through pauses and slow motion
};

enum class LoopMode {
    Restart, // every loop plays from the start again
    Yoyo,    // every other loop plays backwards
};

inline constexpr int EndlessLoops = -1;

class Tween {
public:
    Tween() = default; // an empty handle: never playing, every call does nothing
    explicit Tween(std::shared_ptr<Playback> playback);

    // ---- settings ----
    Tween& delay(float seconds);                                // wait before starting; 0 by default
    Tween& ease(Ease curve);                                    // Ease::OutQuadratic by default
    Tween& loops(int count, LoopMode mode = LoopMode::Restart); // plays in all, or EndlessLoops
    Tween& clock(TweenClock which);                             // TweenClock::Game by default
    Tween& onComplete(std::function<void()> call);              // after the last loop ends, not when killed

    // ---- control ----
    // Ends the tween at once; with complete, it first jumps to its end value and calls onComplete.
    void kill(bool complete = false);
    void pause(); // holds the tween where it is
    void resume();
    bool isPlaying() const; // true from creation until it ends, except while paused
    bool isPaused() const;
    bool hasEnded() const; // finished, killed, or its target was destroyed

private:
    friend class Sequence; // takes tweens into its timeline

    std::shared_ptr<Playback> playback_;
};

} // namespace engine
