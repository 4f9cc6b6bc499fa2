/*
 * Counts a timer down each frame and, when it runs out, restarts it and makes one walker at a
 * randomly picked point, taking over the point's position and rotation.
 */
#include "actors/spawner.h"

#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

#include <algorithm>

REGISTER_COMPONENT(spawner, FIELD(enemyspawn), FIELD(timer), FIELD(points), FIELD(i));
REGISTER_COMPONENT(spawnerstatic, BASE(spawner));

namespace {
constexpr float Interval = 5;      // seconds between two walkers
constexpr std::size_t Choices = 5; // the points a walker may start at, from the first
} // namespace

void spawner::onStart() {
    timer = Interval;
}

void spawner::onFrame() {
    timer -= engine().time().delta();
    if (timer > 0) return;
    // Restarted before the attempt, so one that makes nothing also waits the full 5 seconds.
    // Overshoot is dropped: a timer at -0.1 goes back to 5, not 4.9.
    timer = Interval;
    spawnOne();
}

void spawner::spawnOne() {
    const std::size_t choices = std::min(points.size(), Choices);
    if (choices == 0) return;
    // The upper end is left out, so three points give an index from 0 to 2.
    i = engine().random().range(0, static_cast<int>(choices));
    const engine::SceneObject* point = points[static_cast<std::size_t>(i)].get();
    if (!point) return;
    const engine::Transform& at = point->transform();
    engine::SceneObject* walker = engine().scenes().instantiate(enemyspawn, at.position(), at.rotation());
    if (!walker) return;
    if (auto* animation = walker->getComponentInTree<engine::Animation>()) animation->play("RunForward");
}
