/*
 * Moves the object's children as flying pieces, without physics bodies. onStart draws each child's
 * velocity and notes its scale; onFrame then advances them from `pieces_` and the shared `age_`.
 */
#include "ballistics/hit_burst.h"

#include "engine/core/engine.h"

REGISTER_COMPONENT(HitBurst,
                   FIELD(speed),
                   FIELD(spread),
                   FIELD(gravity),
                   FIELD(duration));

void HitBurst::onStart() {
    engine::Random& r = engine().random();
    const engine::Quat facing = transform().rotation();
    for (const auto& child : object().childList()) {
        // A direction in the cone: a tilt up to `spread` from forward, turned any way about it.
        const engine::Quat tilt = engine::math::angleAxis(r.range(0.0f, 360.0f), engine::math::Forward) *
                                  engine::math::angleAxis(r.range(0.0f, spread), engine::math::Right);
        const engine::Vec3 direction = engine::math::rotate(facing * tilt, engine::math::Forward);
        // At the default speed of 4 the pieces leave at 1.4 to 4 units a second.
        pieces_.push_back(
            {child.get(), direction * speed * r.range(0.35f, 1.0f), child->transform().localScale()});
    }
}

void HitBurst::onFrame() {
    // The frame in which the age passes `duration` still runs, and it sets the scale to exactly
    // zero.
    if (age_ > duration) return; // shrunk away: nothing left to move
    const float dt = engine().time().delta();
    age_ += dt;
    const float left = duration > 0 ? engine::math::clamp01(1 - age_ / duration) : 0;
    for (Piece& p : pieces_) {
        engine::SceneObject* o = p.object.get();
        if (!o) continue;
        p.velocity.y -= gravity * dt;
        o->transform().setPosition(o->transform().position() + p.velocity * dt);
        // Taken from the starting scale, not the current one, so the shrinking is linear: half
        // size at 0.3 s of 0.6.
        o->transform().setLocalScale(p.scale * left);
    }
}
