/*
 * Starts the runner at full pace, then at each check judges escape and win before reading his hit
 * points. The same hit points drive both his speed and the health bar.
 */
#include "missions/level15.h"

#include "actors/bezier_mover.h"
#include "actors/enemies.h"
#include "ballistics/damage_manager_base.h"
#include "engine/core/component_type.h"
#include "engine/widgets/image.h"
#include "missions/script_parts.h"

REGISTER_COMPONENT(Level15,
                   BASE(EscapeScript),
                   FIELD(target),
                   FIELD(destination),
                   FIELD(EnemyHealth),
                   FIELD(temp),
                   FIELD(timerdelay));

using namespace mission_script;

void Level15::begin() {
    stage(target.get(), "run", StartSpeed);
}

void Level15::step() {
    engine::SceneObject* runner = target.get();
    if (measure(destination.get(), &object(), distance) && getsAway(runner, distance < EscapeDistance))
        escapeAndReport();
    winAt(WinScore);
    const auto* handler = runner ? runner->getComponent<DamageManagerBase>() : nullptr;
    // Without a runner or a handler only the pace and the bar are skipped; the win test above has
    // already run.
    if (!handler) return;
    if (BezierMover* path = runner->getComponent<BezierMover>())
        path->speed = Enemies::speedFor(handler->hp, path->speed);
    temp = static_cast<float>(handler->hp);
    // At 250 hit points the bar is 250 / 500 = 0.5. Clamping holds the fill between 0 and 1, while
    // temp keeps the raw value.
    if (engine::Image* bar = EnemyHealth.get()) bar->fillAmount = engine::math::clamp01(temp / FullHealth);
}

void Level15::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
}
