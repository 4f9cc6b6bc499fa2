#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld. Public headers never include this;
// only the physics sources do.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Engine;
class Joint;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Who meets whom in the simulation. Fixed colliders meet only dynamic bodies; triggers meet
// whatever moves; casts use their own filter.
enum Group : int {
    StaticGroup = 1,
    MovingGroup = 2,  // kinematic bodies, colliders that follow their transform, characters
    DynamicGroup = 4,
    TriggerGroup = 8,
};

// A Bullet shape made from one collider, with what it needs kept alive beside it.
struct OwnedShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the collider could not be built
    std::unique_ptr<btTriangleMesh> mesh;
    float volume = 0;  // cubic world units, for the centre of mass of a body
};

// The fields of a RigidBody as last given to Bullet; a difference means they need applying.
struct BodySettings {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false, freezeRotation = false;
    bool freeze[6] = {};
    bool operator==(const BodySettings&) const = default;
};

// One thing in the simulation: a body and the colliders of its shape, or a collider on its own.
struct Entry {
    std::uint32_t serial = 0;      // never reused: names the entry in contact pairs
    RigidBody* body = nullptr;     // null for a lone collider
    std::vector<Collider*> parts;  // child shape index -> collider; null where one left
    std::vector<OwnedShape> shapes;
    std::unique_ptr<btCompoundShape> compound;  // bodies only
    std::unique_ptr<btRigidBody> object;        // null for a lone collider that could not be built
    Vec3 offset{0};                             // Bullet's origin in the object's unscaled local frame
    Vec3 syncedPosition{0};                     // the object's pose when it last matched the simulation
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 velocityAtStepStart{0};
    BodySettings applied;
    bool inWorld = false;
    bool moving = false;   // a lone collider that follows its transform
    bool trigger = false;  // a lone trigger collider
    int depth = 0;         // of the body's object, so that parents are written back before children

    bool dynamic() const { return body && !applied.isKinematic; }
    Collider* part(int childIndex) const;
    Collider* firstMember() const;
};

struct JointLink {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Entry* a = nullptr;
    Entry* b = nullptr;  // null when held to the world
};

// A contact or trigger pair that began in the latest step, kept until delivered.
struct PairEvent {
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<RigidBody> bodyA, bodyB;
    Vec3 point{0};
    Vec3 normal{0};  // from b toward a
    Vec3 velocityA{0}, velocityB{0};
};

struct World {
    explicit World(Engine& engine);
    ~World();

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<Entry>> entries;  // in the order they were made
    std::vector<Entry*> bodyOrder;                // body entries, shallowest object first
    std::vector<Collider*> colliders;             // every collider in the world, in joining order
    std::vector<Joint*> joints;
    std::vector<JointLink> links;
    std::uint32_t nextSerial = 1;
    bool dirty = false;             // membership changed since the shapes were last built
    std::int64_t syncedFrame = -1;  // frame of the last sync, so casts sync once per frame
    float lastStep = 0;
    std::int64_t steps = 0;

    std::vector<std::uint64_t> touching, touchingNow;  // sorted pair keys of this and the last step
    std::vector<PairEvent> events;

    // ---- membership, called by the components' onEnable and onDisable ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

    // ---- upkeep ----
    void refresh();  // rebuilds what membership changes touched, then syncs once per frame
    void sync();     // takes in transforms that were moved by anything but the simulation
    void syncEntry(Entry& e);
    void step(float length);

    // ---- casts and character sweeps ----
    static Entry* entryOf(const btCollisionObject* object);
    // The collider a cast met: the compound child, or the lone collider; null for a part that left.
    static Entry* loneEntry(const Collider& c) { return c.lone_; }
    static Collider* colliderHit(const btCollisionObject* object,
                                 const btCollisionWorld::LocalShapeInfo* info);

    // ---- contacts (physics_events.cpp) ----
    void collectEvents();
    void deliverEvents();

private:
    void rebuild();
    void gatherMembers(const RigidBody& body, std::vector<Collider*>& out) const;
    void setBodyMembers(Entry& e, std::vector<Collider*> parts);
    void applySettings(Entry& e, bool force);
    Entry* makeLone(Collider& c);
    void makeMoving(Entry& e);
    void destroyEntry(Entry* e);
    void addToWorld(Entry& e);
    void removeFromWorld(Entry& e);
    void dropLinks(const Entry* e);
    void tryJoin(Joint& j);
    btTransform bulletPose(const Entry& e, Vec3 position, const Quat& rotation) const;
    void writeBack();
};

// Builds the Bullet shape of one collider at the given world scale (shapes.cpp).
OwnedShape makeShape(const Collider& c, Vec3 scale);

}  // namespace engine::physics_detail
