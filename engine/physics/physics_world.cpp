#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

using namespace physics_detail;

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    return engine.moduleOrAdd<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : world_(std::make_unique<World>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return fromBt(world_->dynamics.getGravity());
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    world_->dynamics.setGravity(toBt(gravity));
    // Bodies keep the gravity they were given when they joined: hand them the new one.
    for (const auto& e : world_->entries)
        if (e->body && e->applied.useGravity) {
            e->object->setGravity(toBt(gravity));
            e->object->activate(true);
            world_->awake.add(*e);
        }
}

void PhysicsWorld::refreshPoses() {
    world_->refresh();
    world_->sync();
}

bool PhysicsWorld::reportTriggerEntry(Collider& collider, Collider& trigger) {
    return world_->reportEntry(collider, trigger);
}

void PhysicsWorld::stepWorld(float step) {
    world_->step(step);
}

void PhysicsWorld::afterWorldStep() {
    world_->collectEvents();
    world_->deliverEvents();
}

float PhysicsWorld::lastStepLength() const {
    return world_->lastStep;
}

std::int64_t PhysicsWorld::stepCount() const {
    return world_->steps;
}

namespace physics_detail {

namespace {

// Ragdolls land whole through sound contacts rather than many solver passes: limbs are swept
// (their bodies take their collider's own shape), contacts are seen a step before a fast body
// reaches them, and the joints' neighbours do not collide (contact_pairs.cpp). Over 24 headings
// of the ragdoll drop, eight passes hold at all of them, and six to twenty at 21 or more, where
// the earlier ten passes without these held at 14. With eight, every role's dead body, killed at
// 48 headings, lies down and comes to rest within five seconds, on x86-64 and on arm64; seven
// held on x86-64 but left a bystander's forearm stirring at 5 s on arm64. Bodies fall asleep
// after half a second at rest (Bullet: two), which also settles a ragdoll's last twitches.
constexpr float RestBeforeSleep = 0.5f;  // seconds under the sleeping speeds below
constexpr float RollingFriction = 0.05f; // of round bodies, against rolling and spinning in place
// A body counts as at rest below these. Bullet's 0.8 units a second let a dead body that stood
// balanced fall asleep standing, or mid-way through toppling over; its turn of a radian a second
// stays.
constexpr float SleepSpeed = 0.25f; // world units per second
constexpr float SleepTurn = 1.0f;   // radians per second

int depthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

bool standsAlone(const Collider& c) {
    return c.isTrigger || c.shape().kind == Collider::Shape::Kind::Mesh ||
           dynamic_cast<const CharacterBody*>(&c);
}

// A turn of a few millionths of a radian at most (what inverting a rotation leaves): the
// collider lies square on its body.
bool squareOn(const btQuaternion& turn) {
    constexpr float Tiny = 1e-6f;
    return std::abs(turn.x()) < Tiny && std::abs(turn.y()) < Tiny && std::abs(turn.z()) < Tiny;
}

void makeKinematic(btRigidBody& o) {
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
}

} // namespace

Collider* Entry::part(int childIndex) const {
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size()) return parts[childIndex];
    return firstMember();
}

Collider* Entry::firstMember() const {
    for (Collider* c : parts)
        if (c) return c;
    return nullptr;
}

void Entry::setWorldTransform(const btTransform&) {
    world.stepped.push_back(this);
    world.awake.add(*this);
}

void Entry::transformMoved() {
    if (!writing) world.moved.add(*this);
}

World::World(Engine& e) : engine(e) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getSolverInfo().m_numIterations = SolverPasses;
    // Bounds of fixed and sleeping things are brought up to date when they move (syncEntry), not
    // every step.
    dynamics.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // Bullet keeps this for every world alike; ours are all set the same.
    gDeactivationTime = RestBeforeSleep;
    meetCapsulesAndBoxesDirectly(dispatcher);
    dynamics.world = this;
}

World::~World() {
    for (auto& l : links)
        dynamics.removeConstraint(l->constraint.get());
    for (auto& e : entries)
        removeFromWorld(*e);
}

Entry* World::entryOf(const btCollisionObject* object) {
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}

Collider* World::colliderHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    const Entry* e = entryOf(object);
    if (!e) return nullptr;
    // Compound children report their index; a lone mesh reports a triangle, which part() ignores.
    return e->body && info ? e->part(info->m_triangleIndex) : e->firstMember();
}

// ---- membership ----

void World::addCollider(Collider& c) {
    c.joined_ = true;
    pendingColliders.add(c);
    dirty = true;
}

void World::removeCollider(Collider& c) {
    pendingColliders.remove(c);
    if (c.lone_) {
        destroyEntry(c.lone_);
    } else if (c.home_) {
        // The body keeps the child shape until its next rebuild; casts skip the empty part.
        std::replace(c.home_->parts.begin(), c.home_->parts.end(), &c, static_cast<Collider*>(nullptr));
        pendingBodies.add(*c.home_);
    }
    c.lone_ = c.home_ = nullptr;
    c.joined_ = false;
    dirty = true;
}

void World::addBody(RigidBody& b) {
    auto owned = std::make_unique<Entry>(*this);
    Entry& e = *owned;
    e.serial = nextSerial++;
    e.body = &b;
    e.slot = static_cast<int>(entries.size());
    e.compound = std::make_unique<btCompoundShape>(false);
    e.object =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, e.compound.get()));
    e.object->setUserPointer(&e);
    e.object->setMotionState(&e);
    b.entry_ = &e;
    b.transform().watch(e);
    entries.push_back(std::move(owned));
    pendingBodies.add(e);
    // The body above gives up the colliders that are now this one's.
    if (SceneObject* above = b.object().parent())
        for (SceneObject* o = above; o; o = o->parent())
            if (const RigidBody* inner = o->getComponent<RigidBody>(); inner && inner->entry_) {
                pendingBodies.add(*inner->entry_);
                break;
            }
    dirty = true;
}

void World::removeBody(RigidBody& b) {
    Entry* e = b.entry_;
    if (!e) return;
    // Its colliders go to the body above, or stand alone.
    for (Collider* c : e->parts)
        if (c) {
            c->home_ = nullptr;
            pendingColliders.add(*c);
        }
    destroyEntry(e);
    b.entry_ = nullptr;
    dirty = true;
}

void World::addJoint(Joint& j) {
    pendingJoints.add(j);
    dirty = true;
}

void World::removeJoint(Joint& j) {
    if (j.link_) dropLink(*j.link_);
    pendingJoints.remove(j);
    j.joined_ = false;
}

// ---- building ----

void World::refresh() {
    if (dirty) rebuild();
    if (syncedFrame != engine.time().frameCount()) {
        sync();
        syncedFrame = engine.time().frameCount();
    }
}

// Only what membership changes touched is built again: the bodies that gained or lost colliders,
// the colliders that lost their body, the joints still waiting.
void World::rebuild() {
    dirty = false;
    for (Collider* c : pendingColliders.items())
        if (!standsAlone(*c))
            if (Entry* owner = ownerOf(*c)) pendingBodies.add(*owner);
    for (std::size_t i = 0; i < pendingBodies.size(); ++i) {
        Entry& e = *pendingBodies[i];
        gatherMembers(*e.body, members_);
        for (Collider* c : members_) {
            c->home_ = &e;
            if (c->lone_) destroyEntry(std::exchange(c->lone_, nullptr));
            pendingColliders.remove(*c);
        }
        if (e.inWorld && members_ == e.parts) continue;
        for (Collider* c : e.parts)
            if (c && c->home_ == &e && std::find(members_.begin(), members_.end(), c) == members_.end()) {
                c->home_ = nullptr;
                pendingColliders.add(*c);
            }
        setBodyMembers(e, members_);
    }
    pendingBodies.clear();
    for (Collider* c : pendingColliders.items())
        if (!c->home_) {
            if (!c->lone_) c->lone_ = makeLone(*c);
            c->home_ = c->lone_;
        }
    pendingColliders.clear();
    // In the order they came: the solver meets joints in the order they were added.
    joining_ = pendingJoints.items();
    bool joined = false;
    for (Joint* j : joining_) {
        tryJoin(*j);
        joined = joined || j->joined_;
    }
    if (joined) dropPairsKeptApart();
}

Entry* World::ownerOf(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (const RigidBody* b = o->getComponent<RigidBody>(); b && b->entry_) return b->entry_;
    return nullptr;
}

void World::gatherMembers(const RigidBody& body, std::vector<Collider*>& out) const {
    out.clear();
    auto visit = [&](auto& self, const SceneObject& o) -> void {
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->joined_ && !standsAlone(*c))
                out.push_back(c);
        for (const auto& child : o.childList()) {
            const RigidBody* inner = child->getComponent<RigidBody>();
            if (inner && inner->entry_) continue; // a body of its own, with its own shape
            self(self, *child);
        }
    };
    visit(visit, body.object());
}

btTransform World::bulletPose(const Entry& e, Vec3 position, const Quat& rotation) const {
    return btTransform(toBt(rotation), toBt(position + math::rotate(rotation, e.offset)));
}

void World::setBodyMembers(Entry& e, std::vector<Collider*> parts) {
    dropLinks(e);
    removeFromWorld(e);
    const Transform& t = e.body->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Quat toLocal = glm::inverse(rotation);

    // Children are placed relative to the centre of mass, the volume-weighted middle of the parts.
    std::vector<OwnedShape> shapes;
    std::vector<btTransform> places;
    Vec3 middle{0};
    float volume = 0;
    // A body of one collider that sits square on it takes the collider's own shape: Bullet
    // sweeps only convex shapes against what they would pass into in a step, never compounds,
    // and the pair tests skip a layer of searching.
    const bool alone = parts.size() == 1 && squareOn(toBt(toLocal * parts.front()->transform().rotation()));
    for (Collider* c : parts) {
        const Transform& ct = c->transform();
        shapes.push_back(makeShape(*c, ct.lossyScale(), !alone));
        const Vec3 at = math::rotate(toLocal, ct.transformPoint(c->center) - position);
        places.emplace_back(toBt(toLocal * ct.rotation()), toBt(at));
        middle += at * shapes.back().volume;
        volume += shapes.back().volume;
    }
    if (volume > 0) middle /= volume;
    std::unique_ptr<btCompoundShape> compound;
    if (alone) {
        middle = fromBt(places.front().getOrigin());
        e.object->setCollisionShape(shapes.front().shape.get());
    } else {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            places[i].setOrigin(places[i].getOrigin() - toBt(middle));
            compound->addChildShape(places[i], shapes[i].shape.get());
        }
        e.object->setCollisionShape(compound.get());
    }
    e.ownReach = Dispatcher::ownReach(*e.object->getCollisionShape());
    // Round bodies resist rolling and spinning on what they lie on: without it a capsule limb on
    // the ground rolls and turns about its length for ever, and its ragdoll never sleeps. Bodies
    // with flat parts tip over their edges freely.
    const bool round = std::all_of(parts.begin(), parts.end(), [](const Collider* c) {
        return dynamic_cast<const CapsuleCollider*>(c) || dynamic_cast<const SphereCollider*>(c);
    });
    e.object->setRollingFriction(round ? RollingFriction : 0);
    e.object->setSpinningFriction(round ? RollingFriction : 0);
    // Thin parts (limbs, bullets) would pass into things in one step at falling speeds; past
    // half their thickness per step, Bullet sweeps them instead.
    if (!shapes.empty()) {
        btVector3 low, high;
        e.object->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btScalar thinnest = (high - low).minAxis() == 0   ? high.x() - low.x()
                                  : (high - low).minAxis() == 1 ? high.y() - low.y()
                                                                : high.z() - low.z();
        e.object->setCcdMotionThreshold(thinnest * 0.5f);
        e.object->setCcdSweptSphereRadius(thinnest * 0.4f);
    }
    e.compound = std::move(compound);
    e.shapes = std::move(shapes);
    e.parts = std::move(parts);
    e.offset = middle;
    e.depth = depthOf(e.body->object());

    const btTransform pose = bulletPose(e, position, rotation);
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    e.syncedPosition = position;
    e.syncedRotation = rotation;
    applySettings(e, true);
}

void World::applySettings(Entry& e, bool force) {
    const RigidBody& b = *e.body;
    const BodySettings s{b.mass,
                         b.drag,
                         b.angularDrag,
                         b.useGravity,
                         b.isKinematic,
                         b.freezeRotation,
                         {b.freezePositionX, b.freezePositionY, b.freezePositionZ, b.freezeRotationX,
                          b.freezeRotationY, b.freezeRotationZ}};
    if (!force && s == e.applied) return;
    e.applied = s;
    removeFromWorld(e);

    const std::string& name = b.object().name();
    float mass = s.mass;
    if (!(mass > 0 && std::isfinite(mass))) {
        if (!s.isKinematic) log().fail("RigidBody on '{}': mass {} must be above 0 kg, used 1", name, s.mass);
        mass = 1;
    }
    auto decay = [&](const char* field, float perSecond) {
        if (perSecond >= 0 && std::isfinite(perSecond)) return 1 - std::exp(-perSecond);
        log().fail("RigidBody on '{}': {} {} must be 0 or more, used 0", name, field, perSecond);
        return 0.0f;
    };

    btRigidBody& o = *e.object;
    if (s.isKinematic) {
        o.setMassProps(0, btVector3(0, 0, 0));
        makeKinematic(o);
        kinematic.add(e);
        awake.remove(e);
    } else {
        kinematic.remove(e);
        awake.add(e);
        const btVector3 inertia =
            e.shapes.empty() ? btVector3(0, 0, 0) : inertiaOf(*e.object->getCollisionShape(), mass);
        o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setMassProps(mass, inertia);
        o.forceActivationState(ACTIVE_TAG);
        o.setSleepingThresholds(SleepSpeed, SleepTurn);
    }
    o.setDamping(decay("drag", s.drag), decay("angularDrag", s.angularDrag));
    e.dampedStep = -1;
    if (s.useGravity) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(dynamics.getGravity());
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
    auto free = [](bool frozen) { return frozen ? btScalar(0) : btScalar(1); };
    o.setLinearFactor(btVector3(free(s.freeze[0]), free(s.freeze[1]), free(s.freeze[2])));
    o.setAngularFactor(s.freezeRotation ? btVector3(0, 0, 0)
                                        : btVector3(free(s.freeze[3]), free(s.freeze[4]), free(s.freeze[5])));
    o.updateInertiaTensor();
    addToWorld(e);
}

Entry* World::makeLone(Collider& c) {
    auto owned = std::make_unique<Entry>(*this);
    Entry& e = *owned;
    e.serial = nextSerial++;
    e.slot = static_cast<int>(entries.size());
    e.parts = {&c};
    Transform& t = c.transform();
    e.offset = c.center * t.lossyScale();
    e.moving = dynamic_cast<CharacterBody*>(&c) != nullptr;
    e.trigger = c.isTrigger && !e.moving;
    const bool queryOnly =
        c.queryOnly && !c.isTrigger && !e.moving && c.shape().kind != Collider::Shape::Kind::Mesh;
    e.moving = e.moving || queryOnly;
    OwnedShape shape = makeShape(c, t.lossyScale());
    if (shape.shape) {
        e.object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape.shape.get()));
        e.object->setUserPointer(&e);
        if (e.trigger)
            e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (e.moving) makeKinematic(*e.object);
        e.syncedPosition = t.position();
        e.syncedRotation = t.rotation();
        const btTransform pose = bulletPose(e, e.syncedPosition, e.syncedRotation);
        e.object->setWorldTransform(pose);
        e.object->setInterpolationWorldTransform(pose);
        e.object->getCollisionShape()->getBoundingSphere(e.sphereCentre, e.sphereRadius);
        e.ownReach = Dispatcher::ownReach(*e.object->getCollisionShape());
        e.shapes.push_back(std::move(shape));
        if (queryOnly)
            joinGroup(e, c);
        else
            t.watch(e);
    }
    entries.push_back(std::move(owned));
    addToWorld(e);
    return &e;
}

void World::makeMoving(Entry& e) {
    removeFromWorld(e);
    e.moving = true;
    makeKinematic(*e.object);
    addToWorld(e);
}

void World::addToWorld(Entry& e) {
    if (!e.object || e.inWorld) return;
    int group = StaticGroup, mask = DynamicGroup;
    if (e.group) {
        group = QueryOnlyGroup;
        mask = 0;
    } else if (e.dynamic()) {
        group = DynamicGroup;
        mask = StaticGroup | MovingGroup | DynamicGroup | TriggerGroup;
    } else if (e.trigger) {
        group = TriggerGroup;
        mask = MovingGroup | DynamicGroup;
    } else if (e.body || e.moving) {
        group = MovingGroup;
        mask = DynamicGroup | TriggerGroup;
    }
    dynamics.addRigidBody(e.object.get(), group, mask);
    // Joining gave it tight bounds; loose ones are made again at its next move.
    e.looseLow = btVector3(1, 1, 1);
    e.looseHigh = btVector3(0, 0, 0);
    if (group == MovingGroup || (group == TriggerGroup && e.moving))
        e.object->forceActivationState(DISABLE_DEACTIVATION);
    e.inWorld = true;
}

void World::removeFromWorld(Entry& e) {
    if (!e.inWorld) return;
    dynamics.removeRigidBody(e.object.get());
    e.inWorld = false;
}

void World::destroyEntry(Entry* e) {
    dropLinks(*e);
    removeFromWorld(*e);
    leaveGroup(*e);
    awake.remove(*e);
    kinematic.remove(*e);
    moved.remove(*e);
    travelled.remove(*e);
    pendingBodies.remove(*e);
    eraseOwned(entries, *e);
}

// ---- joints ----

void World::dropLinks(Entry& e) {
    while (!e.links.empty())
        dropLink(*e.links.back());
}

void World::dropLink(JointLink& l) {
    dynamics.removeConstraint(l.constraint.get());
    for (Entry* side : {l.a, l.b})
        if (side) std::erase(side->links, &l);
    // What the joint held may now fall or be pushed: it wakes, and meets what the joint kept apart.
    for (Entry* side : {l.a, l.b}) {
        if (!side) continue;
        if (side->dynamic() && side->inWorld) {
            side->object->activate(true);
            awake.add(*side);
        }
        if (l.keepsApart) findPairsAgain(*side);
    }
    l.joint->joined_ = false;
    l.joint->link_ = nullptr;
    pendingJoints.add(*l.joint); // it joins again once both bodies are back
    dirty = true;
    eraseOwned(links, l);
}

void World::tryJoin(Joint& j) {
    RigidBody* own = j.getComponent<RigidBody>();
    RigidBody* other = j.connectedBody.get();
    auto report = [&](const char* problem) {
        if (!j.reported_)
            log().fail("{} on '{}': {}; the joint holds nothing", j.type().name(), j.object().name(),
                       problem);
        j.reported_ = true;
    };
    if (!own) return report("its object has no RigidBody");
    if (other == own) return report("connectedBody is its own body");
    if (!own->entry_ || !own->entry_->inWorld) return;
    if (other && (!other->entry_ || !other->entry_->inWorld)) return; // waits for the other to join

    const Transform& t = j.transform();
    const Joint::Limits limits = j.limits();
    Vec3 axis = math::normalizedOrZero(t.transformDirection(j.axis));
    if (axis == Vec3(0)) {
        report("axis is zero");
        return;
    }
    // Bullet turns hinges about their frame's Z axis and twists cones about its X axis.
    const bool hinge = limits.kind == Joint::Limits::Kind::Hinge;
    const Quat turn = math::fromToRotation(hinge ? math::Forward : math::Right, axis);
    const btTransform inWorld(toBt(turn), toBt(t.transformPoint(j.anchor)));
    btRigidBody& a = *own->entry_->object;
    const btTransform frameA = a.getWorldTransform().inverse() * inWorld;
    btRigidBody* b = other ? other->entry_->object.get() : nullptr;
    const btTransform frameB = b ? b->getWorldTransform().inverse() * inWorld : inWorld;

    std::unique_ptr<btTypedConstraint> constraint;
    if (hinge) {
        auto h = b ? std::make_unique<btHingeConstraint>(a, *b, frameA, frameB)
                   : std::make_unique<btHingeConstraint>(a, frameA);
        if (limits.limited) h->setLimit(limits.lower * math::Deg2Rad, limits.upper * math::Deg2Rad);
        h->setParam(BT_CONSTRAINT_ERP, jointCorrection);      // the pivot and the axis
        h->setParam(BT_CONSTRAINT_STOP_ERP, jointCorrection); // the limits
        h->setParam(BT_CONSTRAINT_STOP_CFM, LimitGive);
        constraint = std::move(h);
    } else {
        auto c =
            b ? std::make_unique<ConeTwist>(a, *b, frameA, frameB) : std::make_unique<ConeTwist>(a, frameA);
        auto span = [](float degrees) { return std::clamp(degrees, 0.0f, 180.0f) * math::Deg2Rad; };
        c->setLimit(span(limits.swing1), span(limits.swing2), span(limits.twist));
        for (int along = 0; along < 3; ++along)
            c->setParam(BT_CONSTRAINT_ERP, jointCorrection, along); // the pivot
        c->setParam(BT_CONSTRAINT_STOP_ERP, jointCorrection);       // the cone and twist limits
        c->setParam(BT_CONSTRAINT_STOP_CFM, LimitGive);
        constraint = std::move(c);
    }
    dynamics.addConstraint(constraint.get(), !j.connectedCollide);
    auto link = std::make_unique<JointLink>();
    *link = {&j,
             std::move(constraint),
             own->entry_,
             other ? other->entry_ : nullptr,
             static_cast<int>(links.size()),
             !j.connectedCollide};
    own->entry_->links.push_back(link.get());
    if (other) other->entry_->links.push_back(link.get());
    j.link_ = link.get();
    j.joined_ = true;
    pendingJoints.remove(j);
    links.push_back(std::move(link));
}

// ---- stepping ----

void World::touch(Entry& e) {
    applySettings(e, false);
    if (e.dynamic()) awake.add(e);
}

void World::sync() {
    ++syncs; // query groups fall behind until a cast brings them up
    // Bodies that fell asleep leave the awake list here; the others take any change to their fields.
    for (std::size_t i = awake.size(); i-- > 0;) {
        Entry& e = *awake[i];
        if (e.object->isActive())
            applySettings(e, false);
        else
            awake.remove(e);
    }
    for (std::size_t i = kinematic.size(); i-- > 0;)
        applySettings(*kinematic[i], false);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Entry& e = *moved[i];
        if (e.body) applySettings(e, false);
        if (e.inWorld) syncEntry(e);
    }
    moved.clear();
}

void World::syncEntry(Entry& e) {
    const Transform& t = e.body ? e.body->transform() : e.parts.front()->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (position == e.syncedPosition && rotation == e.syncedRotation) return;
    e.syncedPosition = position;
    e.syncedRotation = rotation;
    if (!e.body && !e.moving) makeMoving(e);
    const btTransform pose = bulletPose(e, position, rotation);
    // A kinematic object keeps its last pose as the start of this step's motion; anything else
    // is placed at once.
    e.object->setWorldTransform(pose);
    if (e.dynamic()) {
        e.object->setInterpolationWorldTransform(pose);
        e.object->activate(true);
        awake.add(e);
    } else if (!e.body) {
        travelled.add(e);
    }
    if (e.loose())
        keepWithinLooseBounds(e);
    else
        dynamics.updateSingleAabb(e.object.get());
}

// ---- query groups ----

namespace {

float largestScale(const Transform* t) {
    if (!t) return 1;
    const Vec3 s = glm::abs(t->lossyScale());
    return std::max({s.x, s.y, s.z});
}

// The nearest object above `o` holding a collider that is not query-only, or the top one.
const SceneObject& anchorOf(const SceneObject& o) {
    const SceneObject* at = &o;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        at = p;
        for (const Collider* c : p->getComponents<Collider>())
            if (!c->queryOnly) return *p;
    }
    return *at;
}

} // namespace

const Transform* QueryGroup::anchor() const {
    const Entry& first = *members[0];
    const Transform* t = &first.parts.front()->transform();
    for (int i = 0; i < first.anchorUp && t; ++i)
        t = t->parent();
    return t;
}

void World::joinGroup(Entry& e, const Collider& c) {
    const SceneObject& anchor = anchorOf(c.object());
    // However the members turn, a member stays within the sum of the distances between the
    // objects on its way up to the anchor; the slack covers what animation moves them by.
    constexpr float Slack = 0.5f; // world units
    float reach = glm::length(e.offset) + e.sphereCentre.length() + e.sphereRadius + Slack;
    for (const SceneObject* o = &c.object(); o && o != &anchor; o = o->parent()) {
        reach += glm::length(o->transform().localPosition()) * largestScale(o->transform().parent());
        ++e.anchorUp;
    }
    QueryGroup* group = nullptr;
    for (const auto& g : groups)
        if (g->anchor() == &anchor.transform()) group = g.get();
    if (!group) {
        groups.push_back(std::make_unique<QueryGroup>());
        group = groups.back().get();
        group->slot = static_cast<int>(groups.size() - 1);
    }
    group->members.add(e);
    group->reach = std::max(group->reach, reach);
    group->syncedAt = 0;
    e.group = group;
}

void World::leaveGroup(Entry& e) {
    QueryGroup* g = std::exchange(e.group, nullptr);
    if (!g) return;
    g->members.remove(e);
    if (g->members.size() == 0) eraseOwned(groups, *g);
}

void World::bringUp(QueryGroup& g) {
    g.syncedAt = syncs;
    for (Entry* e : g.members.items()) {
        if (!e->inWorld) continue;
        syncEntry(*e);
        // A pose beyond the reach (a bone moved far by animation): the reach grows, for later casts.
        const btVector3 at = e->object->getWorldTransform() * e->sphereCentre;
        const float beyond = glm::distance(fromBt(at), g.centre) + e->sphereRadius;
        if (beyond > g.reach) g.reach = beyond;
    }
}

void World::bringUpGroupsNear(Vec3 from, Vec3 to, float radius, const SceneObject* carrier) {
    const Vec3 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    const Transform* own = carrier ? &carrier->transform() : nullptr;
    for (const auto& owned : groups) {
        QueryGroup& g = *owned;
        if (g.syncedAt == syncs) continue;
        const Transform* anchor = g.anchor();
        if (anchor == own && own) continue;
        g.centre = anchor ? anchor->position() : Vec3(0);
        const float t = lengthSquared > 0
                            ? std::clamp(glm::dot(g.centre - from, along) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
        const Vec3 gap = from + along * t - g.centre;
        const float near = g.reach + radius;
        // Without an anchor (its hierarchy changed) there is no bound: it is always brought up.
        if (anchor && glm::dot(gap, gap) > near * near) continue;
        if (carrier && anchor && anchor->object().isDescendantOf(*carrier)) continue;
        bringUp(g);
    }
}

// Animated colliders (bones) and characters move a little every step. Tight bounds would move in the broad
// phase each time, and each such move searches its tree for new pairs; loose bounds move once in many steps.
// Casts and contacts still meet the shape where it is: the bounds only choose what is tested.
void World::keepWithinLooseBounds(Entry& e) {
    // Slack in world units: a walker's limb leaves it after about a second.
    constexpr btScalar Slack = 1.0f;
    const btVector3 centre = e.object->getWorldTransform() * e.sphereCentre;
    const btVector3 reach(e.sphereRadius, e.sphereRadius, e.sphereRadius);
    const btVector3 low = centre - reach, high = centre + reach;
    const btVector3& l = e.looseLow;
    const btVector3& h = e.looseHigh;
    if (low.x() >= l.x() && low.y() >= l.y() && low.z() >= l.z() && high.x() <= h.x() && high.y() <= h.y() &&
        high.z() <= h.z())
        return;
    const btVector3 slack(Slack, Slack, Slack);
    e.looseLow = low - slack;
    e.looseHigh = high + slack;
    broadphase.setAabb(e.object->getBroadphaseHandle(), e.looseLow, e.looseHigh, &dispatcher);
}

void Simulation::updateAabbs() {
    // As the library does it (active things only), leaving loose entries' bounds as they are.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!o->isActive()) continue;
        if (const Entry* e = World::entryOf(o); e && e->loose()) continue;
        updateSingleAabb(o);
    }
}

// Bullet works out every kinematic object's velocity from its move over the step, before the
// step finds its contacts (a turn's angle and axis from its matrix, a good part of a busy
// street's step). Only what touches a body or a trigger uses it, in the solver and in contact
// events; lone moving colliders (bones' hit parts, characters) mostly touch nothing, so theirs is
// worked out once the contacts are known, for those that have any.
void Simulation::saveKinematicState(btScalar step) {
    step_ = step;
    for (Entry* e : world->kinematic.items())
        if (e->inWorld && e->object->getActivationState() != ISLAND_SLEEPING)
            e->object->saveKinematicState(step);
}

// As Bullet damps a body (its share of velocity kept over the step), with the shares worked out
// once for each step length and drag rather than twice a step for every body.
void Simulation::damp(btRigidBody& body, btScalar step) {
    Entry* e = World::entryOf(&body);
    if (!e || !e->body) return body.applyDamping(step);
    if (e->dampedStep != step) {
        e->dampedStep = step;
        e->linearKept = btPow(btScalar(1) - body.getLinearDamping(), step);
        e->angularKept = btPow(btScalar(1) - body.getAngularDamping(), step);
    }
    body.setLinearVelocity(body.getLinearVelocity() * e->linearKept);
    body.setAngularVelocity(body.getAngularVelocity() * e->angularKept);
}

// Bullet damps every dynamic body and predicts its motion, asleep or not; a sleeping body is
// still (Bullet stops it when it falls asleep), so its damping and motion are nothing.
void Simulation::predictUnconstraintMotion(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        damp(*body, step);
        body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
    }
}

// Bullet predicts every body's motion again to find those that move far enough in this step to
// be swept; the prediction above already holds it, so only those are handed over.
void Simulation::createPredictiveContacts(btScalar step) {
    releasePredictiveContacts();
    fast_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject() ||
            body->getCcdSquareMotionThreshold() == 0)
            continue;
        const btVector3 motion =
            body->getInterpolationWorldTransform().getOrigin() - body->getWorldTransform().getOrigin();
        if (motion.length2() > body->getCcdSquareMotionThreshold()) fast_.push_back(body);
    }
    if (fast_.size() > 0) createPredictiveContactsInternal(&fast_[0], fast_.size(), step);
}

namespace {

btScalar speedOf(const btCollisionObject& o) {
    const btRigidBody* body = btRigidBody::upcast(&o);
    return body && !o.isStaticObject() ? body->getLinearVelocity().length() : btScalar(0);
}

} // namespace

void Simulation::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    const int count = m_dispatcher1->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        for (const btCollisionObject* side : {m->getBody0(), m->getBody1()}) {
            Entry* e = World::entryOf(side);
            if (!e || e->body || !e->moving) continue;
            btRigidBody& o = *e->object;
            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(o.getInterpolationWorldTransform(), o.getWorldTransform(),
                                               step_, linear, angular);
            o.setLinearVelocity(linear);
            o.setAngularVelocity(angular);
        }
        // A point farther apart than the two close on in a step at their speeds (and SolvedWithin)
        // takes no push in it: the solver is not handed it, though it stays for the next step.
        const btScalar closing = (speedOf(*m->getBody0()) + speedOf(*m->getBody1())) * step_;
        m->setContactProcessingThreshold(SolvedWithin + closing);
    }
    for (Entry* e : world->travelled.items())
        e->object->setInterpolationWorldTransform(e->object->getWorldTransform());
    world->travelled.clear();
}

// Bullet hands each moved body's motion state a pose it works out between the last two steps
// (for steps shorter than its fixed one); ours take the body's own pose when written back, so
// they are only told that the body moved.
void Simulation::synchronizeMotionStates() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject())
            if (btMotionState* state = body->getMotionState())
                state->setWorldTransform(body->getWorldTransform());
    }
}

void World::step(float length) {
    if (dirty) rebuild();
    sync();
    const std::int64_t thisStep = steps + 1;
    for (Entry* e : awake.items()) {
        e->velocityAtStepStart = fromBt(e->object->getLinearVelocity());
        e->velocityStep = thisStep;
    }
    stepped.clear();
    dynamics.stepSimulation(length, 0, length);
    lastStep = length;
    steps = thisStep;
    writeBack();
    syncedFrame = engine.time().frameCount();
}

void World::writeBack() {
    // Parents before children: placing a parent moves its children's objects.
    std::sort(stepped.begin(), stepped.end(), [](const Entry* a, const Entry* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
    });
    // A body below another that the step moved hears of its parent's move, but is written in
    // this pass too: neither need take it in again at the next sync.
    for (Entry* e : stepped)
        e->writing = true;
    for (Entry* e : stepped) {
        const btTransform& pose = e->object->getWorldTransform();
        const Quat rotation = fromBt(pose.getRotation());
        Transform& t = e->body->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()) - math::rotate(rotation, e->offset), rotation);
        e->syncedPosition = t.position();
        e->syncedRotation = t.rotation();
    }
    for (Entry* e : stepped)
        e->writing = false;
}

} // namespace physics_detail
} // namespace engine
