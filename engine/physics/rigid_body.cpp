/*
 * Passes motion calls on a body to the Bullet object in its entry. Reads take the entry as it
 * stands and fall back to zero or to the transform when there is none. Calls that change velocity
 * or sleep go through one helper, which first brings a fresh body into the world and returns null
 * when there is nothing to push, so the call then does nothing. New poses go into the transform
 * instead, for the world to take in.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

namespace {

// Bullet's body when this one is in the world and simulated. A body enabled this frame has its
// shape built on first use, so that a freshly made body can be pushed at once.
btRigidBody* simulated(const RigidBody& body, physics_detail::Entry* e) {
    if (!e) return nullptr;
    physics_detail::World& world = PhysicsWorld::of(body.engine()).internals();
    if (!e->inWorld) world.refresh();
    if (!e->inWorld) return nullptr;
    // The header promises that a push or wake through this component takes in changed fields, so
    // this stays ahead of the dynamic() test.
    world.touch(*e);
    return e->dynamic() ? e->object.get() : nullptr;
}

} // namespace

void RigidBody::onEnable() {
    PhysicsWorld::of(engine()).internals().addBody(*this);
}

void RigidBody::onDisable() {
    // Unlike onEnable, this allows for an engine that has no physics world, where there is nothing
    // to remove the body from.
    if (PhysicsWorld* world = engine().module<PhysicsWorld>()) world->internals().removeBody(*this);
}

Vec3 RigidBody::velocity() const {
    return entry_ ? fromBt(entry_->object->getLinearVelocity()) : Vec3(0);
}

void RigidBody::setVelocity(Vec3 velocity) {
    if (btRigidBody* b = simulated(*this, entry_)) {
        // Bullet stores the velocity as given, so frozen axes are masked here: a factor of (1, 0,
        // 1) turns (3, 4, 0) into (3, 0, 0).
        b->setLinearVelocity(toBt(velocity) * b->getLinearFactor());
        b->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    return entry_ ? fromBt(entry_->object->getAngularVelocity()) : Vec3(0);
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    if (btRigidBody* b = simulated(*this, entry_)) {
        b->setAngularVelocity(toBt(velocity) * b->getAngularFactor());
        b->activate(true);
    }
}

void RigidBody::addForce(Vec3 force, PushMode mode) {
    btRigidBody* b = simulated(*this, entry_);
    if (!b) return;
    const btVector3 f = toBt(force);
    const btScalar m = entry_->applied.mass > 0 ? entry_->applied.mass : 1;
    switch (mode) {
    case PushMode::Force:
        b->applyCentralForce(f);
        break;
    case PushMode::Impulse:
        b->applyCentralImpulse(f);
        break;
    case PushMode::Acceleration:
        // Bullet divides by the mass when it steps, so multiplying first cancels it: a push of 100
        // on 2 kg becomes a force of 200 and an acceleration of 100.
        b->applyCentralForce(f * m);
        break;
    case PushMode::VelocityChange:
        b->applyCentralImpulse(f * m);
        break;
    }
    b->activate(true);
}

void RigidBody::addTorque(Vec3 torque, PushMode mode) {
    btRigidBody* b = simulated(*this, entry_);
    if (!b) return;
    const btVector3 t = toBt(torque);
    // Without the mass in the way the spin changes directly: by the step's share, or at once.
    const btVector3 spin = t * b->getAngularFactor();
    switch (mode) {
    case PushMode::Force:
        b->applyTorque(t);
        break;
    case PushMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case PushMode::Acceleration:
        // The step's whole share is added now, so angularVelocity() shows it before the step runs:
        // 10 with a fixed step of 0.02 adds 0.2 radians per second.
        b->setAngularVelocity(b->getAngularVelocity() + spin * engine().time().fixedStep());
        break;
    case PushMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + spin);
        break;
    }
    b->activate(true);
}

Vec3 RigidBody::position() const {
    if (!entry_ || !entry_->inWorld) return transform().position();
    const btTransform& pose = entry_->object->getWorldTransform();
    // Bullet's origin is the centre of mass, so the offset is turned with the body and taken off.
    // With origin (5, 0, 0), offset (1, 0, 0) and a quarter turn about Y, the offset becomes (0,
    // 0, -1) and the result is (5, 0, 1).
    return fromBt(pose.getOrigin()) - math::rotate(fromBt(pose.getRotation()), entry_->offset);
}

Quat RigidBody::rotation() const {
    return entry_ && entry_->inWorld ? fromBt(entry_->object->getWorldTransform().getRotation())
                                     : transform().rotation();
}

// The world tells kinematic moves from placements when it next takes in the transform.
void RigidBody::moveTo(Vec3 position) {
    transform().setPosition(position);
}

void RigidBody::turnTo(Quat rotation) {
    transform().setRotation(rotation);
}

bool RigidBody::asleep() const {
    return entry_ && entry_->object->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::putToSleep() {
    if (btRigidBody* b = simulated(*this, entry_)) {
        // Cleared first, or the body would carry on with its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::wake() {
    if (btRigidBody* b = simulated(*this, entry_)) b->activate(true);
}

REGISTER_COMPONENT(RigidBody,
                   FIELD(mass),
                   FIELD(drag),
                   FIELD(angularDrag),
                   FIELD(useGravity),
                   FIELD(isKinematic),
                   FIELD(freezeRotation),
                   FIELD(freezePositionX),
                   FIELD(freezePositionY),
                   FIELD(freezePositionZ),
                   FIELD(freezeRotationX),
                   FIELD(freezeRotationY),
                   FIELD(freezeRotationZ));

} // namespace engine
