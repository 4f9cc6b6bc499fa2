/*
 * Marks the spot where a bullet strikes and offers a hit sound. AS_Bullet calls OnHit after
 * spawning the part's particle effects and before sending the damage message. OnHit plays no sound
 * itself; AddAudio is a separate call.
 */
#include "ballistics/as_bullet_hiter.h"

#include "ballistics/as_bullet.h"
#include "ballistics/as_sound_on_hit.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

namespace {
// The hit-sound object: an audio source and an AS_SoundOnHit, named "SoundHit".
constexpr const char* SoundHitTemplate = "Effects/SoundHit";
constexpr float SoundHitLifeTime = 3; // seconds
} // namespace

REGISTER_COMPONENT(AS_BulletHiter,
                   FIELD(ParticleHit),
                   FIELD(ParticleFlow),
                   FIELD(ParticleLifeTime),
                   FIELD(ParticleParticleFlowLifeTime),
                   FIELD(RootObject),
                   FIELD(DecayFX),
                   FIELD(DecayDuration),
                   FIELD(Sounds));

void AS_BulletHiter::onWake() {
    // A root that is already set is kept; detectBase later hands it to the camera.
    if (!RootObject) RootObject = object().root();
}

void AS_BulletHiter::OnHit(const engine::RayHit& hit, AS_Bullet& bullet) {
    if (DecayFX.empty()) return;
    engine::Engine& e = engine();
    engine::SceneObject* mark = e.scenes().instantiate(DecayFX, hit.point, engine::Quat(1, 0, 0, 0));
    if (!mark) return;
    // The mark follows the flight, tilted down, rather than the surface normal: a level forward
    // (0, 0, 1) becomes (0, -0.2, 1), about 11 degrees below level.
    mark->transform().setForward(bullet.transform().forward() - engine::Vec3(0, 0.2f, 0));
    e.destroy(*mark, DecayDuration);
}

void AS_BulletHiter::AddAudio(engine::Vec3 point) {
    engine::Engine& e = engine();
    engine::SceneObject* sound = e.scenes().instantiate(SoundHitTemplate, point, engine::Quat(1, 0, 0, 0));
    if (!sound) return;
    sound->setName("SoundHit");
    // The template's AS_SoundOnHit has not started yet: it picks its clip from these.
    if (auto* player = sound->getComponent<AS_SoundOnHit>()) player->Sounds = Sounds;
    e.destroy(*sound, SoundHitLifeTime);
}
