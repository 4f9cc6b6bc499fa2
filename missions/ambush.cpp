/*
 * Drives the gunmen of an ambush through three phases: held still at the start, posed until the
 * first shot, and let loose once a delay has run out. The level's row gives the number of gunmen,
 * the winning score and whether the win is checked before or after the staging. The loops over the
 * gunmen go through gunman(), which maps an index to an enemy field.
 */
#include "missions/ambush.h"

#include "actors/actor_parts.h"
#include "actors/attackers.h"
#include "actors/mover.h"
#include "engine/core/component_type.h"
#include "engine/nav/nav_agent.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(AmbushScript,
                   FIELD(enemy1),
                   FIELD(enemy2),
                   FIELD(enemy3),
                   FIELD(enemy4),
                   FIELD(enemy5),
                   FIELD(enemy6),
                   FIELD(delay));
REGISTER_COMPONENT(Level11, BASE(AmbushScript));
REGISTER_COMPONENT(Level13,
                   BASE(AmbushScript),
                   FIELD(enemy7),
                   FIELD(enemy8),
                   FIELD(enemy9),
                   FIELD(enemy10),
                   MESSAGE(SetEnemy));

using namespace mission_script;

namespace {
using Gunman = engine::Ref<engine::SceneObject> AmbushScript::*;
// The order must match IdleClips, since one index picks both the gunman and the clip: index 2 is
// enemy3 with "Idle".
constexpr std::array<Gunman, AmbushScript::MostGunmen> Gunmen{
    &AmbushScript::enemy1, &AmbushScript::enemy2, &AmbushScript::enemy3, &AmbushScript::enemy4,
    &AmbushScript::enemy5, &AmbushScript::enemy6, &AmbushScript::enemy7, &AmbushScript::enemy8,
    &AmbushScript::enemy9, &AmbushScript::enemy10};

// Shooting, navigation and walking on or off together.
void letLoose(engine::SceneObject* gunman, bool loose) {
    if (auto* shooting = gunman->getComponent<Attackers>()) shooting->setEnabled(loose);
    if (auto* agent = gunman->getComponent<engine::NavAgent>()) agent->setEnabled(loose);
    if (auto* walking = gunman->getComponent<Mover>()) walking->setEnabled(loose);
}
} // namespace

AmbushScript::~AmbushScript() = default;

engine::SceneObject* AmbushScript::gunman(int index) const {
    // The index is not checked, so a row may name at most MostGunmen.
    return (this->*Gunmen[index]).get();
}

void AmbushScript::begin() {
    // Replaces whatever delay the scene gave.
    delay = StartDelay;
    // The gunmen wait for the shot whatever the scene left on.
    for (int i = 0; i < row_.gunmen; ++i)
        if (engine::SceneObject* man = gunman(i)) letLoose(man, false);
}

void AmbushScript::release(engine::SceneObject* gunman) {
    if (!alive(gunman)) return;
    letLoose(gunman, true);
    if (auto* agent = gunman->getComponent<engine::NavAgent>()) agent->speed = ReleasedAgentSpeed;
}

void AmbushScript::stageGunmen() {
    if (!Gun::shot) {
        for (int i = 0; i < row_.gunmen; ++i)
            playOn(gunman(i), IdleClips[i]);
        return;
    }
    countDownAfterShot(delay);
    if (delay > 0) return;
    // Nothing marks the release as done: on every frame after the delay the living gunmen are
    // switched on and given their speed again.
    for (int i = 0; i < row_.gunmen; ++i)
        release(gunman(i));
}

void AmbushScript::step() {
    // The two tests are opposites, so the win is checked once a frame.
    if (row_.winBeforeStaging) winAt(row_.winScore);
    stageGunmen();
    if (!row_.winBeforeStaging) winAt(row_.winScore);
}

void AmbushScript::appendTargets(std::vector<engine::SceneObject*>& out) const {
    for (int i = 0; i < row_.gunmen; ++i)
        appendPeopleIn(gunman(i), out);
}
