#pragma once
// A fired bullet: a physics body launched along its object's forward axis. Every physics step it
// sweeps a ray back over the stretch it has just flown and resolves every collider on it,
// nearest to the muzzle first: pushes, hit effects, the struck hit part, the damage message. It
// also looks ahead and tells the action camera's preset what it is about to strike, and homes
// onto a hit part its predicted falling path meets.
//
// The same sweeps find the trigger volumes the bullet crosses: each one before whatever spends
// the bullet is entered once, by the trigger collider on the bullet's object (without one, the
// bullet enters nothing). Being a trigger, that collider pushes nothing it passes.
//
// Whoever fires it creates the template at the muzzle and sets the object's forward direction
// before the bullet's first frame (its start); the bullet does the rest and removes itself.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class RigidBody;
} // namespace engine

class AS_ActionPreset;
class AS_BulletHiter;

// One accepted hit of a sweep, while the sweep sorts them.
struct casthit {
    int index = 0;      // position of the hit in the ray cast's result
    float distance = 0; // from initialPosition to the hit point
    std::string name;   // the collider's object's name
};

class AS_Bullet : public engine::Component {
public:
    // Layer mask of the sweeps: every layer except 2, 4, 26, 27 and 29.
    static constexpr int ignoreWalkThru = -738197525;
    // 1 when the program starts, +5 at every bullet's wake; never lowered.
    static int golicounter;

    engine::TemplateRef ParticleHit; // effect where a collider without a hit part is struck
    bool ParticleSticky = false;     // effects are attached to the struck collider
    bool Homing = true;              // steer towards a locked target
    int Damage = 10;
    std::string DamageMethodName = "ApplyDamage"; // sent up from the struck object with Damage
    std::string DoHitMethodName = "DoHit";        // sent up from the bullet on each hit
    float MuzzleVelocity = 790;                   // world units per second, also while homing
    float LifeTime = 3;                           // seconds from start to removal
    float DestroyDuration = 2;                    // seconds from spent to removal
    int HitForce = 3000;                          // force pushed into struck bodies along the flight
    int HitCountMax = 10;                         // most colliders one bullet resolves
    bool DestroyWhenHit = true;                   // the first resolved hit spends the bullet
    float RunningRaylength = 40;                  // world units of the look-ahead each physics step
    float FirstRaylength = 20;                    // world units of the first sweep from the muzzle
    float DetectorLength = 2000; // world units of the launch ray; steps of the predicted path
    std::vector<std::string> IgnoreTag{"Player"};   // passed through
    std::vector<std::string> DestroyerTag{"scene"}; // spend the bullet
    engine::TemplateRef lineRenderer;               // optional debug line along each sweep
    float HitDistance = 0;                          // kept for templates that set it; not used

    // ---- run time: the bullet's own state, read by presets, hit parts and tests ----
    bool hited = false;                        // a flight sweep resolved a hit
    bool firsthited = false;                   // the first sweep from the muzzle resolved a hit
    bool destroyed = false;                    // spent: no more sweeps
    engine::Ref<AS_ActionPreset> actionPreset; // the action camera's preset for this bullet
    engine::Vec3 pointShoot{0};                // position at start; shot distances count from here
    engine::Vec3 initialPosition{0};           // position at wake
    engine::Vec3 initialVelocity{0};           // forward at start × MuzzleVelocity
    engine::Vec3 initialDirection{0};          // forward at start
    std::vector<engine::Ref<engine::Collider>> hittedList; // colliders already accepted
    engine::Ref<engine::SceneObject> targetLocked;         // homed onto
    engine::Vec3 targetLockedOffset{0};                    // aim point relative to targetLocked's position
    float runningmMagnitude = 0.2f;                        // world units flown since the last physics step
    engine::Vec3 latestPosition{0};                        // position at the end of the last physics step
    int hitcount = 0;
    bool targetdetected = false; // the look-ahead has reported a target

    // Sweeps the stretch just flown (or, first, the stretch ahead of the muzzle) and resolves
    // what it crosses; true when it resolved at least one hit.
    bool RayShoot(bool first);
    // Look-ahead over RunningRaylength: the first hit part met is reported to the preset.
    void RunningDetectTarget();
    // Launch ray over DetectorLength: every hit part on it is reported to the preset.
    void FirstDetectTarget();
    // Walks the falling path from the muzzle a unit at a time and locks onto the first hit part.
    void PredictionTrajectory();
    // One unit of the predicted path, from `from` towards `to`; true when it reported a target.
    bool RayPrediction(engine::Vec3 from, engine::Vec3 to);

private:
    void onWake() override;
    void onStart() override;
    void onPhysicsStep() override;

    engine::RigidBody* body() const;
    // Within 60 degrees of the launch direction, seen from where the bullet woke: on its way.
    bool onPath(const engine::RayHit& hit) const;
    // A hit part the look-ahead, launch ray and prediction may report: not an ignored tag, not
    // the bullet's own tag.
    AS_BulletHiter* reportable(const engine::RayHit& hit) const;
    bool accepts(const engine::RayHit& hit); // the sweep's filters; adds the collider to hittedList
    void resolve(const engine::RayHit& hit, engine::Vec3 direction, bool first);
    void drawSweep(engine::Vec3 origin, engine::Vec3 direction, float length);
    // Enters the volumes of the latest sweep that lie nearer than `stopsAt` along it.
    void enterVolumes(float stopsAt);
    void spend();

    std::vector<engine::RayHit> hits_;                   // reused by every cast
    std::vector<casthit> order_;                         // reused by every sweep
    engine::Ref<engine::Collider> trigger_;              // the collider it enters volumes with
    std::vector<engine::Ref<engine::Collider>> entered_; // volumes entered so far, each only once
    std::int64_t spentStep_ = -1;                        // physics step count when it was spent
};
