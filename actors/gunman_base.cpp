/*
 * Supplies the aiming, animating and firing steps that the gunman kinds call from their own logic.
 * onStart finds the player and draws the shooting distance; derived classes decide when to call
 * face and shoot.
 */
#include "actors/gunman_base.h"

#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

REGISTER_COMPONENT(GunmanBase,
                   FIELD(enemy),
                   FIELD(Target),
                   FIELD(timer),
                   FIELD(rayCastEmitter),
                   FIELD(bullet),
                   FIELD(fire),
                   FIELD(fireRate),
                   FIELD(fireTimer),
                   FIELD(distance),
                   FIELD(distanceToShoot));

// Pure virtual in the header, yet still needs a body, because derived destructors call it.
GunmanBase::~GunmanBase() = default;

void GunmanBase::onStart() {
    timer = 10;
    Target = engine().findWithTag("Player");
    distanceToShoot = static_cast<float>(engine().random().range(28, 33));
}

float GunmanBase::distanceToPlayer() const {
    const engine::SceneObject* player = Target.get();
    return player ? engine::math::distance(player->transform().position(), transform().position()) : 0;
}

void GunmanBase::face(std::string_view clip) {
    engine::SceneObject* model = enemy.get();
    if (!model) return;
    if (const engine::SceneObject* player = Target.get()) {
        engine::Transform& t = model->transform();
        // A gunman below a rooftop player turns to him without leaning back.
        engine::Vec3 at = player->transform().position();
        at.y = t.position().y;
        // With the player straight above or below, the levelled point is the model's own position
        // and gives no direction, so the model keeps its rotation.
        if (engine::math::distance(at, t.position()) > 0) t.lookAt(at);
    }
    // Repeated calls with the same clip leave it running instead of starting it over.
    if (auto* animation = model->getComponent<engine::Animation>(); animation && !animation->isPlaying(clip))
        animation->play(clip);
}

void GunmanBase::shoot() {
    const engine::SceneObject* muzzle = rayCastEmitter.get();
    // Without a muzzle the bullet leaves from this component's own object.
    const engine::Transform& from = muzzle ? muzzle->transform() : transform();
    engine().scenes().instantiate(bullet, from.position(), from.rotation());
}
