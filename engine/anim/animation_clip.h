#pragma once
// A clip: keyframed local poses of an object and its descendants over a length of time, with
// named messages sent at given times. Descendants are addressed by path from the animated
// object ("" is the object itself, "Spine/Head" a grandchild). Values between two keys are
// interpolated linearly (rotations turn the shortest way between them); before the first key
// and after the last one the nearest key holds, so a curve of one key is constant.
//
// Clips are data: assets/anim/PATH.json, read by clip_file.h and shared through ClipLibrary.

#include "engine/core/math.h"

#include <any>
#include <string>
#include <vector>

namespace engine {

// What playing past the end of a clip does.
enum class ClipWrap : int {
    Once,         // plays to the end, holds the last pose and stops
    Loop,         // starts again from the beginning
    PingPong,     // plays backwards to the beginning, then forwards again
    ClampForever, // holds the last pose and keeps playing until stopped
};

template <class T>
struct ClipKey {
    float time; // seconds from the clip's start
    T value;
};

// The keys of one object of the hierarchy; an empty list leaves that part of its pose alone.
struct ClipCurves {
    std::string path;                    // from the animated object; "" is the object itself
    std::vector<ClipKey<Vec3>> position; // local position, world units
    std::vector<ClipKey<Quat>> rotation; // local rotation
    std::vector<ClipKey<Vec3>> scale;    // local scale
};

// A named message for the animated object when play passes `time`.
struct ClipEvent {
    float time; // seconds from the clip's start
    std::string message;
    std::any arg; // empty, text, a number (float) or a bool
};

struct AnimationClip {
    std::string name; // the state name it gets by default
    float length = 1; // seconds, above 0
    ClipWrap wrap = ClipWrap::Once;
    std::vector<ClipCurves> curves; // one entry per animated object, paths unique
    std::vector<ClipEvent> events;  // by time

    // The time within 0..length that `played` seconds of play reach under `wrap`.
    float clipTime(ClipWrap mode, double played) const;
    // Seconds one pass takes before the clip repeats itself: length, twice that for PingPong.
    double cycle(ClipWrap mode) const { return mode == ClipWrap::PingPong ? 2.0 * length : length; }
    // Every event whose time the clip passes while play goes from `from` to `to` seconds (either
    // way), in the order they are passed. An event at `from` itself counts only when includeStart.
    // A looping clip passed more than MaxPassesPerCall times in one call (a very short clip, or
    // one played very fast) gives the events of its first passes only: the rest would flood the
    // object with messages and stall the frame.
    static constexpr int MaxPassesPerCall = 16;
    std::vector<const ClipEvent*> eventsPassed(ClipWrap mode, double from, double to,
                                               bool includeStart) const;
};

// Values of a key list at `time` (seconds): linear between keys, the nearest key outside them.
// An empty list gives `fallback`.
Vec3 sampleKeys(const std::vector<ClipKey<Vec3>>& keys, float time, Vec3 fallback);
Quat sampleKeys(const std::vector<ClipKey<Quat>>& keys, float time, Quat fallback);

} // namespace engine
