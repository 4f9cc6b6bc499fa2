#pragma once
// Plays clips on its object and the object's descendants, by state name. Each clip listed
// becomes a state named by the clip's "name" or by the last part of its path ("Humanoid/Run"
// gives "Run"). Any number of states may play at once; the pose each frame is the average of
// theirs, weighted by their normalised weights, channel by channel: a part that only some
// states key takes its pose from those, and a part no playing state keys is left as it is.
//
//     anim->play("Idle");                 // stops the others
//     anim->crossFade("Run", 0.25f);      // Idle's weight falls as Run's rises, over 0.25 s
//     anim->playQueued("FireGun");        // after Run's current pass
//
// Play runs on the game clock after the frame's routines (AnimationSystem), so the time scale
// slows and stops it. A component on an inactive object is not advanced at all. Events of a
// clip are sent to this object as named messages once the frame's pose is written; a state
// fading out sends none.

#include "engine/anim/clip_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

class Animation : public Component {
public:
    std::vector<std::string> clips; // clip resource paths, "Humanoid/Run"; missing ones are left out
    std::string defaultClip;        // state name or clip path played on start; empty: the first clip
    bool playAutomatically = true; // play defaultClip when the component starts, unless a state already plays
    // False: while no enabled camera can see the shapes under the object (MeshShape bounds
    // against each camera's view volume, layers and cull distances), time, fades, queues and
    // events go on but no pose is written. A hierarchy without shapes counts as seen.
    bool animateWhenHidden = true;

    // ---- states ----
    // The state of that name, or null.
    ClipState* state(std::string_view name);
    const std::vector<std::unique_ptr<ClipState>>& states();
    // Adds a state for a clip made in code, named `name` or else by the clip; null and a log line
    // when the name is taken. Its curves' paths are looked up now.
    ClipState* addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});

    // ---- playing ----
    // Each returns false, with a log line, when there is no such state.
    // Plays the state at full weight and stops every other; a state already playing goes on
    // from where it is. Clears the queue.
    bool play(std::string_view name);
    // Brings the state to full weight and every other playing state to none, each moving
    // linearly over `fadeSeconds`; the others stop when the fade ends. A state not yet playing
    // starts from its beginning at weight 0. 0 seconds is play(). Clears the queue.
    bool crossFade(std::string_view name, float fadeSeconds);
    // Plays the state, as play() would, once the current one ends (for a looping state, at the
    // end of its current pass); at once when nothing plays. Queued states follow in turn.
    bool playQueued(std::string_view name);
    // Stops every state and clears the queue; the pose stays as it was.
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name);
    bool isPlaying() const; // any state

private:
    friend class AnimationSystem;

    // One object of the hierarchy that some state animates, and this frame's weighted sums.
    struct Target {
        std::string path;
        Ref<SceneObject> object;
        Vec3 position{0, 0, 0}, scale{0, 0, 0};
        Quat rotation{0, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };
    struct DueEvent {
        std::string message;
        std::any arg;
    };
    // A shape of the hierarchy, as a sphere in its object's space, for telling whether it is seen.
    struct Part {
        Ref<SceneObject> object;
        Vec3 centre{0, 0, 0};
        float radius = 0;
    };

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    // Moves every state on by `dt` seconds of game time and writes the pose when `sample`.
    void advance(float dt, bool sample);
    void step(ClipState& s, float dt, std::vector<DueEvent>& due);
    void fade(ClipState& s, float dt);
    void writePose();
    // Makes states of `clips` entries added since the last call.
    void loadNewClips();
    ClipState* addState(std::shared_ptr<const AnimationClip> clip, std::string name, std::string path);
    ClipState* find(std::string_view name, const char* caller);
    void start(ClipState& s);
    void halt(ClipState& s);
    void beginFade(ClipState& s, float to, float seconds);
    // Whether any of the sights may see a shape of the hierarchy (the shapes found on first use).
    bool seenBy(const std::vector<Camera::Sight>& sights);
    void findParts();
    // One sphere around the shapes shown now, kept in the object's own space.
    void measureBounds();

    std::vector<std::unique_ptr<ClipState>> states_; // in the order they were made
    std::vector<Target> targets_;
    std::deque<ClipState*> queue_;
    ClipState* current_ = nullptr; // the state the queue waits on
    std::size_t clipsLoaded_ = 0;  // entries of `clips` already turned into states
    std::vector<Part> parts_;
    bool partsFound_ = false;
    Vec3 boundsCentre_{0, 0, 0}; // own space
    float boundsRadius_ = 0;
    std::uint32_t shownLayers_ = 0; // layers of the shapes shown; 0: none, counted as seen
    bool boundsStale_ = true;       // a pose was written since the bounds were measured
    int looksSinceMeasured_ = 0;
    bool seen_ = true;
    bool sightKnown_ = false; // seen_ has been looked at since this was enabled
};

} // namespace engine
