/*
 * Polls a fleeing runner and turns its state into mission results and read-outs. onStart sets it
 * running along its path and schedules _Update, which does the later work on a timer rather than
 * per frame. Losses go out through GuiScript::reportLoss, a win through the static
 * GuiScript::completed, and hit points come from the runner's DamageManagerBase.
 */
#include "actors/enemies.h"

#include "actors/bezier_mover.h"
#include "ballistics/damage_manager_base.h"
#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"

#include <string>

REGISTER_COMPONENT(Enemies,
                   FIELD(target),
                   FIELD(destination),
                   FIELD(distance),
                   FIELD(EnemyHealth),
                   FIELD(temp),
                   FIELD(timerdelay),
                   FIELD(textNumber),
                   FIELD(TextObject),
                   MESSAGE(_Update),
                   MESSAGE(LevelFailed));

namespace {
BezierMover* pathOf(engine::SceneObject* runner) {
    return runner ? runner->getComponent<BezierMover>() : nullptr;
}
} // namespace

// The lower bound is tested first: 299 gives 2, 300 and 499 give 2.5, and 500 returns `current`.
float Enemies::speedFor(int hitPoints, float current) {
    if (hitPoints < 300) return 2;
    if (hitPoints < 500) return 2.5f;
    return current;
}

void Enemies::onStart() {
    timerdelay = 0.8f;
    // Static, so it outlives this component and has to be cleared for each new start.
    escape = false;
    scheduleRepeating("_Update", FirstCheck, CheckInterval, [this] { _Update(); });
    engine::SceneObject* runner = target.get();
    if (auto* animation = runner ? runner->getComponent<engine::Animation>() : nullptr)
        animation->play("run");
    if (BezierMover* path = pathOf(runner)) path->speed = StartSpeed;
}

void Enemies::_Update() {
    engine::SceneObject* runner = target.get();
    const bool running = runner && runner->activeInHierarchy();
    if (running && destination) {
        distance =
            engine::math::distance(destination->transform().position(), runner->transform().position());
        if (distance < EscapeDistance) {
            escape = true;
            LevelFailed();
        }
    }
    if (General::score >= 10) GuiScript::completed = true;
    const DamageManagerBase* handler = runner ? runner->getComponent<DamageManagerBase>() : nullptr;
    // Without a handler the speed and read-outs stay as they are; the escape and score checks
    // above have already run.
    if (!handler) return;
    if (BezierMover* path = pathOf(runner)) path->speed = speedFor(handler->hp, path->speed);
    temp = static_cast<float>(handler->hp);
    if (engine::Text* count = TextObject.get()) {
        textNumber -= 1;
        count->text = std::to_string(textNumber);
    }
    // 250 hit points fill half the bar; the clamp keeps values below 0 or above 500 within it.
    if (engine::Image* bar = EnemyHealth.get()) bar->fillAmount = engine::math::clamp01(temp / FullHealth);
}

void Enemies::LevelFailed() {
    GuiScript::reportLoss();
}
