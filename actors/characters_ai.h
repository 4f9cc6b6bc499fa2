#pragma once
// A passer-by who wanders on the navigation mesh: every `wanderTimer` seconds, or as soon as it
// gets where it was going, its navigation agent heads for a new walkable point within
// `wanderRadius` of where it started (or of `target`, when set). It walks while the agent moves
// and stands idle when it stops.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class NavAgent;
class SceneObject;
} // namespace engine

class Characters_AI : public engine::Component {
public:
    float wanderRadius = 20;                 // world units round the centre of its wander
    float wanderTimer = 12;                  // seconds before it picks a new goal on its way
    engine::Ref<engine::SceneObject> target; // the centre of its wander; where it starts when unset
    engine::Ref<engine::NavAgent> agent;     // the object's own when not set
    float timer = 0;                         // seconds since the last goal was picked
    float smoothing = 7;                     // kept for scenes that set it; the agent turns the walker

    static constexpr const char* WalkClip = "walk";
    static constexpr const char* IdleClip = "Idle";

private:
    void onStart() override;
    void onFrame() override;

    void pickGoal();
    void show(bool walking);

    engine::Vec3 centre_{0, 0, 0};
    int walking_ = -1; // the clip shown: 1 walking, 0 idle, -1 none yet
};
