/*
 * Gives the mission scripts their common actions on scene objects, and links them to the global
 * shot flag, kill score and win flag. Missing objects are accepted, so scripts can pass unset
 * references straight in.
 */
#include "missions/script_parts.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "ballistics/damage_manager.h"
#include "ballistics/damage_manager3.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"

namespace mission_script {

bool alive(const engine::SceneObject* object) {
    return object && object->activeInHierarchy() && !object->isDestroying();
}

bool measure(const engine::SceneObject* a, const engine::SceneObject* b, float& d) {
    if (!a || !b) return false;
    // Written only after both objects are known, so callers must check the result before trusting
    // the distance.
    d = engine::math::distance(a->transform().position(), b->transform().position());
    return true;
}

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setPathSpeed(engine::SceneObject* object, float speed) {
    if (BezierMover* mover = moverOn(object)) mover->speed = speed;
}

void stage(engine::SceneObject* object, std::string_view clip, float speed) {
    playOn(object, clip);
    setPathSpeed(object, speed);
}

void countDownAfterShot(float& delay) {
    if (Gun::shot) delay -= engine::Engine::current().time().delta();
}

void winAt(int score) {
    // The flag is only raised here, so a score that falls later doesn't take the win back.
    if (General::score >= score) GuiScript::completed = true;
}

void appendPeopleIn(engine::SceneObject* root, std::vector<engine::SceneObject*>& out) {
    if (!alive(root)) return;
    const auto* scoring = root->getComponent<DamageManager>();
    const auto* doubleScoring = root->getComponent<DamageManager3>();
    // A disabled handler doesn't count, and an object with both handlers enabled is still added
    // once.
    if ((scoring && scoring->enabled()) || (doubleScoring && doubleScoring->enabled())) out.push_back(root);
    for (const auto& child : root->childList())
        appendPeopleIn(child.get(), out);
}

} // namespace mission_script
