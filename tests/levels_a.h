#pragma once
// The first four missions of the main flow, for the tests that play and picture them: each
// scene, the rule that judges it, and what its target wears by the objective's words.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "missions/bullet_distance_counter.h"
#include "missions/car_run.h"
#include "missions/level02_walk.h"
#include "missions/level1.h"
#include "missions/mission_targets.h"

#include <vector>

namespace levels_a {

struct Level {
    const char* scene;
    const MissionTargets* (*rule)(engine::Engine&); // the mission's script, null when missing
    const char* wears;                              // what the English objective names
    const char* wearsChinese;                       // and the Chinese one
};

template <class Rule>
const MissionTargets* find(engine::Engine& e) {
    return e.findComponent<Rule>();
}

inline const Level Levels[] = {
    {"Level1", find<Leve1_part2>, "red jacket", "红夹克"},
    {"Level2", find<Level1>, "rifle", "步枪"},
    {"Level3", find<Level4>, "red dress", "红裙子"},
    {"Level4", find<Level02Walk>, "yellow jacket", "黄夹克"},
};

// The one person the level's rule wants shot; null without a rule or with any other count.
inline engine::SceneObject* targetOf(engine::Engine& e, const Level& level) {
    const MissionTargets* rule = level.rule(e);
    if (!rule) return nullptr;
    std::vector<engine::SceneObject*> targets;
    rule->appendTargets(targets);
    return targets.size() == 1 ? targets.front() : nullptr;
}

} // namespace levels_a
