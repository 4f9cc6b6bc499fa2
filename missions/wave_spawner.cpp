/*
 * Spawns killers on a timer and turns the global score into kill counts and the win. Each step
 * first updates the counts, then spawns if the timer is due, and last checks the score. The list
 * of spawned killers is kept so that the living ones can be offered as targets.
 */
#include "missions/wave_spawner.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/script_parts.h"
#include "rifle/general.h"

#include <algorithm>

REGISTER_COMPONENT(WaveSpawner,
                   FIELD(killers),
                   FIELD(timer),
                   FIELD(counter),
                   FIELD(points));
REGISTER_COMPONENT(Level9, BASE(WaveSpawner));
REGISTER_COMPONENT(Level9b, BASE(WaveSpawner));

using namespace mission_script;

WaveSpawner::~WaveSpawner() = default;

int WaveSpawner::nextPoint(int counter) {
    // From 5 the next is 6, and from 6 it is 1.
    return counter >= SpawnPoints - 1 ? 1 : counter + 1;
}

void WaveSpawner::begin() {
    timer = SpawnInterval;
    counter = 0;
    kills_ = 0;
    if (points.size() < SpawnPoints)
        engine().log().fail(
            "{} on {}: {} spawn points, {} needed; the spawns at the missing ones are skipped", type().name(),
            object().name(), points.size(), SpawnPoints);
}

void WaveSpawner::step() {
    // Integer division drops part kills: a score of 35 counts as 3.
    kills_ = General::score / KillScore;
    remaining_ = row_.total - kills_;
    timer -= engine().time().delta();
    if (timer <= 0) {
        // Must come before the counter moves on, because the spawn reads its point from it.
        spawn();
        counter = nextPoint(counter);
        timer = SpawnInterval;
    }
    winAt(row_.winScore);
}

void WaveSpawner::spawn() {
    const engine::SceneObject* point =
        counter >= 0 && counter < static_cast<int>(points.size()) ? points[counter].get() : nullptr;
    if (!point) return;
    engine::SceneObject* made =
        engine().scenes().instantiate(killers, point->transform().position(), point->transform().rotation());
    if (!made) return;
    // Dead killers are dropped only when a new one is made; in between, appendPeopleIn skips them.
    std::erase_if(spawned_, [](const auto& killer) { return !alive(killer.get()); });
    spawned_.emplace_back(made);
}

void WaveSpawner::appendTargets(std::vector<engine::SceneObject*>& out) const {
    for (const auto& killer : spawned_)
        appendPeopleIn(killer.get(), out);
}
