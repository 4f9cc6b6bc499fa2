/*
 * Turns the scene's mission rules into target lists. One scan stores the rules, and each later
 * collect reads that store without searching the scene again, so a new scene needs a new scan.
 */
#include "app/autoplay_targets.h"

#include "actors/attackers.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "missions/mission_targets.h"

#include <algorithm>

void AutoplayTargets::scan(engine::Engine& e) {
    rules_.clear();
    // The cast picks out rules by interface, so a new kind of rule needs no entry here.
    for (engine::Component* c : e.findComponents<engine::Component>(true))
        if (const auto* rule = dynamic_cast<const MissionTargets*>(c)) rules_.push_back({c, rule});
}

void AutoplayTargets::collect(engine::Engine& e, std::vector<engine::SceneObject*>& targets,
                              std::vector<engine::SceneObject*>& gunmen) const {
    targets.clear();
    gunmen.clear();
    for (const Rule& rule : rules_) {
        // Both members of a Rule point at one object, so this null test also guards the raw
        // targets pointer.
        const engine::Component* c = rule.component.get();
        if (c && c->enabled() && c->object().activeInHierarchy()) rule.targets->appendTargets(targets);
    }
    // Two rules may name the same person; the first naming keeps its place, so runs repeat.
    for (auto it = targets.begin(); it != targets.end();)
        it = std::find(targets.begin(), it, *it) != it ? targets.erase(it) : it + 1;
    for (Attackers* shooting : e.live<Attackers>()) {
        // An Attackers without an enemy set stands for its own object.
        engine::SceneObject* gunman = shooting->enemy ? shooting->enemy.get() : &shooting->object();
        if (!shooting->fire || !gunman->activeInHierarchy() || gunman->isDestroying()) continue;
        if (std::find(targets.begin(), targets.end(), gunman) == targets.end()) gunmen.push_back(gunman);
    }
}
