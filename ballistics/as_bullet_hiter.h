#pragma once
// A part of something a bullet can strike: a character's body or head, a prop. It leaves the
// part's own effect and mark at the hit point and, in its variants, damage and a hit sound.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"
#include "engine/physics/collision.h"

#include <vector>

class AS_Bullet;

class AS_BulletHiter : public engine::Component {
public:
    engine::TemplateRef ParticleHit;             // effect at the hit point
    engine::TemplateRef ParticleFlow;            // effect that travels on with the bullet
    float ParticleLifeTime = 5;                  // seconds
    float ParticleParticleFlowLifeTime = 5;      // seconds
    engine::Ref<engine::SceneObject> RootObject; // the whole character; its hierarchy's root when not set
    engine::TemplateRef DecayFX;                 // mark left at the hit point
    float DecayDuration = 10;                    // seconds the mark stays
    std::vector<engine::SoundRef> Sounds;        // hit sounds, one drawn per hit

    // A bullet resolved a hit on this part's collider.
    virtual void OnHit(const engine::RayHit& hit, AS_Bullet& bullet);
    // Leaves a short-lived object at `point` that plays one of `Sounds`.
    void AddAudio(engine::Vec3 point);

protected:
    void onWake() override;
};
