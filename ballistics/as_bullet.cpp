#include "ballistics/as_bullet.h"

#include "ballistics/as_action_camera.h"
#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet_hiter.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace {

constexpr float MinSweepLength = 2;        // world units: thin colliders cannot slip between sweeps
constexpr float UnmovedSweepLength = 0.2f; // world units assumed when the bullet has not moved
constexpr float MaxCone = 0.5f;            // cosine of 60 degrees about the launch direction
constexpr float PlainEffectLifeTime = 3;   // seconds, for effects of colliders without a hit part
constexpr float SweepLineLifeTime = 10;    // seconds
// Room made at wake, so that a bullet in flight allocates nothing: what one sweep meets, and
// the volumes one shot crosses.
constexpr std::size_t UsualHits = 16;
constexpr std::size_t UsualVolumes = 8;

bool listed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::uint32_t mask(int bits) {
    return static_cast<std::uint32_t>(bits);
}

} // namespace

int AS_Bullet::golicounter = 1;

REGISTER_COMPONENT(AS_Bullet,
                   FIELD(ParticleHit),
                   FIELD(ParticleSticky),
                   FIELD(Homing),
                   FIELD(Damage),
                   FIELD(DamageMethodName),
                   FIELD(DoHitMethodName),
                   FIELD(MuzzleVelocity),
                   FIELD(LifeTime),
                   FIELD(DestroyDuration),
                   FIELD(HitForce),
                   FIELD(HitCountMax),
                   FIELD(DestroyWhenHit),
                   FIELD(RunningRaylength),
                   FIELD(FirstRaylength),
                   FIELD(DetectorLength),
                   FIELD(IgnoreTag),
                   FIELD(DestroyerTag),
                   FIELD(lineRenderer),
                   FIELD(HitDistance));

engine::RigidBody* AS_Bullet::body() const {
    return getComponent<engine::RigidBody>();
}

void AS_Bullet::onWake() {
    golicounter += 5;
    targetLocked.reset();
    initialPosition = transform().position();
    // A bullet is a body; a template without one still flies.
    if (!body()) object().addComponent<engine::RigidBody>();
    if (auto* c = getComponent<engine::Collider>(); c && c->isTrigger) trigger_ = c;
    hits_.reserve(UsualHits);
    order_.reserve(UsualHits);
    entered_.reserve(UsualVolumes);
    if (auto* camera = engine().findComponent<AS_ActionCamera>()) {
        actionPreset = camera->GetPresets();
        if (AS_ActionPreset* preset = actionPreset.get()) preset->Shoot(object());
    }
    if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
}

void AS_Bullet::onStart() {
    const engine::Vec3 forward = transform().forward();
    initialVelocity = forward * MuzzleVelocity;
    initialDirection = forward;
    pointShoot = latestPosition = transform().position();
    engine::RigidBody* b = body();
    if (b) {
        b->mass = 1;
        b->drag = 0;
        b->angularDrag = 0;
    }
    hited = firsthited = destroyed = false;
    if (!RayShoot(true)) {
        if (b && b->useGravity)
            PredictionTrajectory();
        else
            FirstDetectTarget();
    }
    engine().destroy(object(), LifeTime);
    if (b) b->setVelocity(initialVelocity);
    transform().setForward(initialVelocity);
}

void AS_Bullet::onPhysicsStep() {
    engine::RigidBody* b = body();
    if (!b) return;
    if (engine::SceneObject* target = targetLocked.get(); target && Homing) {
        const engine::Vec3 aim = target->transform().position() + targetLockedOffset;
        b->setVelocity(engine::math::normalizedOrZero(aim - transform().position()) * MuzzleVelocity);
    }
    const engine::Vec3 velocity = b->velocity();
    if (engine::math::dot(velocity, velocity) > 0) transform().setForward(velocity);
    if (!destroyed) {
        // Measured here rather than per frame: a frame may run no physics step or several.
        runningmMagnitude = engine::math::distance(transform().position(), latestPosition);
        if (!(runningmMagnitude > 0)) runningmMagnitude = UnmovedSweepLength;
        RayShoot(false);
        if (!hited) RunningDetectTarget();
    } else if (engine::Collider* own = trigger_.get();
               own && own->enabled() && engine::PhysicsWorld::of(engine()).stepCount() > spentStep_) {
        // Spent, the body flies on through walls and people: its trigger leaves the world, once
        // the step after the spending sweep has handed out that sweep's entries.
        own->setEnabled(false);
    }
    latestPosition = transform().position();
}

bool AS_Bullet::RayShoot(bool first) {
    engine::Vec3 direction = initialDirection;
    float length = FirstRaylength;
    if (!first) {
        engine::RigidBody* b = body();
        direction = engine::math::normalizedOrZero(b ? b->velocity() : engine::Vec3(0));
        length = runningmMagnitude;
    }
    if (length <= MinSweepLength) length = MinSweepLength;
    const engine::Vec3 origin = first ? initialPosition : transform().position() - direction * length;
    if (!lineRenderer.empty()) drawSweep(origin, direction, length);

    // Triggers on every layer, as the step's own overlap test enters them: the mask chooses only
    // what the bullet strikes.
    engine::PhysicsWorld::of(engine()).castRayAll(hits_, origin, direction, length, engine::layers::All,
                                                  engine::TriggerHits::Include);
    order_.clear();
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        if (!accepts(hits_[i])) continue;
        order_.push_back({static_cast<int>(i), engine::math::distance(initialPosition, hits_[i].point),
                          hits_[i].object->name()});
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    bool resolved = false;
    float stopsAt = std::numeric_limits<float>::infinity(); // along the ray, where the bullet was spent
    // Being spent does not stop the loop: everything this sweep crossed is resolved, up to the cap.
    for (const casthit& c : order_) {
        if (hitcount >= HitCountMax) break;
        const engine::RayHit& hit = hits_[static_cast<std::size_t>(c.index)];
        const bool wasSpent = destroyed;
        resolve(hit, direction, first);
        if (destroyed && !wasSpent) stopsAt = hit.distance;
        resolved = true;
    }
    enterVolumes(stopsAt);
    if (destroyed) spend();
    return resolved;
}

bool AS_Bullet::onPath(const engine::RayHit& hit) const {
    const engine::Vec3 fromMuzzle = engine::math::normalizedOrZero(hit.point - initialPosition);
    return engine::math::dot(fromMuzzle, initialDirection) > MaxCone;
}

bool AS_Bullet::accepts(const engine::RayHit& hit) {
    if (!hit.collider || hit.collider->isTrigger) return false; // volumes are entered, never struck
    if ((mask(ignoreWalkThru) & engine::layers::bit(hit.object->layer())) == 0) return false;
    if (!onPath(hit)) return false;
    const std::string& tag = hit.object->tag();
    if (listed(IgnoreTag, tag) || tag == object().tag()) return false;
    for (const engine::Ref<engine::Collider>& seen : hittedList)
        if (seen == hit.collider) return false;
    hittedList.emplace_back(hit.collider);
    return true;
}

void AS_Bullet::resolve(const engine::RayHit& hit, engine::Vec3 direction, bool first) {
    engine::Engine& e = engine();
    (first ? firsthited : hited) = true;
    targetLocked.reset();
    if (hit.body) {
        // HitForce pushes for one physics step of the normal clock: slow motion shortens the step,
        // and a force spread over the shortened step would barely stir what the bullet camera films.
        const engine::Time& time = e.time();
        const float normalStep = time.scale() > 0 ? time.fixedStep() / time.scale() : time.fixedStep();
        hit.body->addForce(direction * (static_cast<float>(HitForce) * normalStep),
                           engine::PushMode::Impulse);
    }

    // Held as refs: the hit part's code and the messages below may destroy things.
    engine::Ref<engine::SceneObject> struck = hit.object;
    engine::Ref<engine::SceneObject> effect;
    engine::Ref<engine::SceneObject> flow;
    float effectLifeTime = PlainEffectLifeTime;
    float flowLifeTime = 0;
    const engine::Quat struckRotation = hit.object->transform().rotation();
    if (AS_BulletHiter* part = hit.object->getComponent<AS_BulletHiter>(); !part) {
        if (!ParticleHit.empty()) effect = e.scenes().instantiate(ParticleHit, hit.point, struckRotation);
    } else {
        if (!part->ParticleHit.empty()) {
            effect = e.scenes().instantiate(part->ParticleHit, hit.point, struckRotation);
            effectLifeTime = part->ParticleLifeTime;
        }
        if (!part->ParticleFlow.empty()) {
            flow = e.scenes().instantiate(part->ParticleFlow, transform().position(), struckRotation);
            if (flow) flow->setParent(&object());
            flowLifeTime = part->ParticleParticleFlowLifeTime;
        }
        part->OnHit(hit, *this);
    }

    if (engine::SceneObject* target = struck.get(); target && !DamageMethodName.empty())
        target->messageUp(DamageMethodName, static_cast<float>(Damage));
    if (!DoHitMethodName.empty()) object().messageUp(DoHitMethodName);

    if (engine::SceneObject* fx = effect.get()) {
        fx->transform().setForward(hit.normal);
        if (ParticleSticky && struck) fx->setParent(struck.get());
        e.destroy(*fx, effectLifeTime);
    }
    if (engine::SceneObject* fx = flow.get()) e.destroy(*fx, flowLifeTime);

    ++hitcount;
    if (DestroyWhenHit || hitcount >= HitCountMax || (struck && listed(DestroyerTag, struck->tag())))
        destroyed = true;
}

void AS_Bullet::enterVolumes(float stopsAt) {
    engine::Collider* own = trigger_.get();
    if (!own || !own->isLive()) return;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(engine());
    for (const engine::RayHit& hit : hits_) {
        if (!(hit.distance < stopsAt)) break; // nearest first: the rest lie beyond what spent it
        if (!hit.collider->isTrigger || !onPath(hit)) continue;
        if (hit.object == &object() || hit.object->isDescendantOf(object())) continue;
        // Sweeps overlap when the bullet moves little in a step, and a mesh volume is met at
        // every triangle: each volume is entered once.
        if (std::find(entered_.begin(), entered_.end(), hit.collider) != entered_.end()) continue;
        entered_.emplace_back(hit.collider);
        world.reportTriggerEntry(*own, *hit.collider);
    }
}

void AS_Bullet::spend() {
    spentStep_ = engine::PhysicsWorld::of(engine()).stepCount();
    if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
    // The body flies on until removed; hidden, it does not pass through what it struck.
    if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
    engine().destroy(object(), DestroyDuration);
}

void AS_Bullet::drawSweep(engine::Vec3 origin, engine::Vec3 direction, float length) {
    engine::Engine& e = engine();
    engine::SceneObject* line = e.scenes().instantiate(lineRenderer, origin, engine::Quat(1, 0, 0, 0));
    if (!line) return;
    // The line template spans its local +Z from 0 to 1: turned and stretched, it joins the two ends.
    if (engine::math::dot(direction, direction) > 0) line->transform().setForward(direction);
    line->transform().setLocalScale(engine::Vec3(1, 1, length));
    std::ostringstream name;
    name << "laser " << length << " direction (" << direction.x << ", " << direction.y << ", " << direction.z
         << ")";
    line->setName(name.str());
    e.destroy(*line, SweepLineLifeTime);
}

AS_BulletHiter* AS_Bullet::reportable(const engine::RayHit& hit) const {
    const std::string& tag = hit.object->tag();
    if (listed(IgnoreTag, tag) || tag == object().tag()) return nullptr;
    return hit.object->getComponent<AS_BulletHiter>();
}

void AS_Bullet::RunningDetectTarget() {
    engine::PhysicsWorld::of(engine()).castRayAll(hits_, transform().position(), transform().forward(),
                                                  RunningRaylength);
    for (const engine::RayHit& hit : hits_) {
        AS_BulletHiter* part = reportable(hit);
        if (!part) continue;
        AS_ActionPreset* preset = actionPreset.get();
        if (preset && !firsthited && !targetdetected) {
            preset->TargetDetected(*this, *part, hit.point);
            targetdetected = true;
            targetLocked.reset();
        }
    }
}

void AS_Bullet::FirstDetectTarget() {
    engine::PhysicsWorld::of(engine()).castRayAll(hits_, transform().position(), transform().forward(),
                                                  DetectorLength);
    for (const engine::RayHit& hit : hits_) {
        AS_BulletHiter* part = reportable(hit);
        if (!part) continue;
        if (AS_ActionPreset* preset = actionPreset.get(); preset && !firsthited)
            preset->FirstDetected(*this, *part, hit.point);
    }
}

void AS_Bullet::PredictionTrajectory() {
    engine::RigidBody* b = body();
    const engine::Vec3 g =
        b && b->useGravity ? engine::PhysicsWorld::of(engine()).gravity() : engine::Vec3(0);
    const int steps = static_cast<int>(DetectorLength);
    const float speed = engine::math::length(initialVelocity);
    if (!(speed > 0)) return;
    const float dt = 1.0f / speed; // about one world unit per step
    engine::Vec3 p = initialPosition;
    engine::Vec3 v = initialVelocity;
    for (int i = 1; i <= steps; ++i) {
        const engine::Vec3 next = p + v * dt + 0.5f * g * dt * dt;
        v += g * dt;
        if (RayPrediction(p, next) || i >= steps) break;
        p = next;
    }
}

bool AS_Bullet::RayPrediction(engine::Vec3 from, engine::Vec3 to) {
    engine::PhysicsWorld::of(engine()).castRayAll(hits_, from, engine::math::normalizedOrZero(to - from), 1);
    for (const engine::RayHit& hit : hits_) {
        AS_BulletHiter* part = reportable(hit);
        if (!part) continue;
        targetLocked = hit.object;
        targetLockedOffset = hit.point - hit.object->transform().position();
        if (AS_ActionPreset* preset = actionPreset.get(); preset && !firsthited) {
            preset->FirstDetected(*this, *part, hit.point);
            return true;
        }
    }
    return false;
}
