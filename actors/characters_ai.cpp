/*
 * Keeps an agent wandering about a centre fixed at start. Each frame advances the timer, picks a
 * new goal when time is up or the agent has arrived, then chooses the clip from the agent's actual
 * velocity rather than from whether it has a goal.
 */
#include "actors/characters_ai.h"

#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"

REGISTER_COMPONENT(Characters_AI,
                   FIELD(wanderRadius),
                   FIELD(wanderTimer),
                   FIELD(target),
                   FIELD(agent),
                   FIELD(timer),
                   FIELD(smoothing));

namespace {
constexpr float WalkingSpeed = 0.2f; // world units a second above which the walk clip shows
constexpr float SearchReach = 4;     // world units a picked point may lie off the mesh
constexpr int Tries = 4;             // picks before it waits for the next turn
} // namespace

void Characters_AI::onStart() {
    if (!agent) agent = getComponent<engine::NavAgent>();
    // Read once, so a target that moves later does not take the wandering area with it.
    centre_ = target ? target->transform().position() : transform().position();
    pickGoal();
}

void Characters_AI::onFrame() {
    engine::NavAgent* walker = agent.get();
    if (!walker) return;
    timer += engine().time().delta();
    if (timer >= wanderTimer || walker->arrived()) pickGoal();
    show(engine::math::length(walker->velocity()) > WalkingSpeed);
}

void Characters_AI::pickGoal() {
    // Reset before any pick, so even a failed round waits a full `wanderTimer` unless the agent
    // reports that it has arrived.
    timer = 0;
    engine::NavAgent* walker = agent.get();
    if (!walker) return;
    const engine::Navigation& nav = engine::Navigation::of(engine());
    engine::Random& random = engine().random();
    for (int i = 0; i < Tries; ++i) {
        // The offsets fill a square, not a circle: with a `wanderRadius` of 10 a corner lies about
        // 14.1 units from the centre. The height stays that of the centre until the mesh is
        // sampled.
        const engine::Vec3 wanted = centre_ + engine::Vec3(random.range(-wanderRadius, wanderRadius), 0,
                                                           random.range(-wanderRadius, wanderRadius));
        if (std::optional<engine::Vec3> spot = nav.samplePosition(wanted, SearchReach))
            if (walker->setDestination(*spot)) return;
    }
}

void Characters_AI::show(bool walking) {
    if (static_cast<int>(walking) == walking_) return;
    auto* animation = getComponent<engine::Animation>();
    // `walking_` changes only when the fade is accepted, so a missing animation or refused clip is
    // tried again next frame.
    if (animation && animation->crossFade(walking ? WalkClip : IdleClip, 0.3f)) walking_ = walking;
}
