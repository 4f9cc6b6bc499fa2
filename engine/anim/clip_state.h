#pragma once
// One clip as an Animation plays it: where play is, how fast, how much of the pose it gives.
// States are made by their Animation (one per clip) and live as long as it does.

#include "engine/anim/animation_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipState {
public:
    ClipState(std::string name, std::string path, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; } // what play() and the others call it
    // The clip's resource path; empty for clips made in code.
    const std::string& path() const { return path_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; } // seconds

    // ---- settings ----
    float speed = 1;     // play rate: 1 as keyed, 2 twice as fast, negative plays backwards
    ClipWrap wrap;       // what playing past the end does; starts as the clip's own
    bool enabled = true; // false: time holds and the state adds nothing to the pose

    // ---- where play is ----
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass: 0..length, or 0..2 length for PingPong (the way back).
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    // Where the pose is in the clip, 0..1 of its length.
    float progress() const;
    // Moves play to `fraction` (0..1) of the clip, on the way forward.
    void setProgress(float fraction);
    // Its share of the blended pose, 0..1 before the shares are normalised; fades move it.
    float weight() const { return weight_; }
    // Sets the share and ends a fade of this state.
    void setWeight(float weight);
    bool isFading() const { return fading_; }

private:
    friend class Animation;

    std::string name_;
    std::string path_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> targets_; // the Animation's target of each curve; -1 where the path names nothing
    double time_ = 0;          // seconds, see time()
    float weight_ = 0;
    bool playing_ = false;
    bool fresh_ = true;      // not moved since it started: an event at its start time is still due
    bool passEnded_ = false; // this frame's step reached the end of the clip or of a loop's pass
    bool ended_ = false;     // a Once state that reached its end this frame: it stops after the pose
    bool fading_ = false;
    float fadeFrom_ = 0;    // weight when the fade began
    float fadeTo_ = 0;      // 0..1
    float fadeLength_ = 0;  // seconds
    float fadeElapsed_ = 0; // seconds
};

} // namespace engine
