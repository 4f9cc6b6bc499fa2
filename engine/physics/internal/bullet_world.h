#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld. Public headers never include this;
// only the physics sources do.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Engine;
class RigidBody;
} // namespace engine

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

// The solver's passes and the share of a joint's gap it closes each step (Bullet: 0.2); why
// these, in physics_world.cpp.
inline constexpr int SolverPasses = 8;
inline constexpr float JointCorrection = 0.8f;
// How much a joint's limits give (Bullet's constraint force mixing; 0 is rigid): each limit
// meets a twentieth less of what it is asked, which keeps two limits and a contact that press on
// one light limb from throwing it between them each step.
inline constexpr float LimitGive = 0.05f;

// Who meets whom in the simulation. Fixed colliders meet only dynamic bodies; triggers meet
// whatever moves; casts use their own filter.
enum Group : int {
    StaticGroup = 1,
    MovingGroup = 2, // kinematic bodies, colliders that follow their transform, characters
    DynamicGroup = 4,
    TriggerGroup = 8,
    QueryOnlyGroup = 16, // query-only colliders: in the broad phase for casts, in no pair
};

// A Bullet shape made from one collider, with what it needs kept alive beside it.
struct OwnedShape {
    std::unique_ptr<btCollisionShape> shape; // null when the collider could not be built
    std::unique_ptr<btTriangleMesh> mesh;
    float volume = 0; // cubic world units, for the centre of mass of a body
};

// The fields of a RigidBody as last given to Bullet; a difference means they need applying.
struct BodySettings {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false, freezeRotation = false;
    bool freeze[6] = {};
    bool operator==(const BodySettings&) const = default;
};

struct JointLink;
struct World;
struct QueryGroup;

// A list that lets go of any member at once: each member keeps its own place in it (-1 when out).
template <class T, int T::*Place>
class PlacedList {
public:
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    bool holds(const T& t) const { return t.*Place >= 0; }
    void add(T& t) {
        if (t.*Place >= 0) return;
        t.*Place = static_cast<int>(items_.size());
        items_.push_back(&t);
    }
    void remove(T& t) {
        const int at = t.*Place;
        if (at < 0) return;
        T* last = items_.back();
        items_[static_cast<std::size_t>(at)] = last;
        last->*Place = at;
        items_.pop_back();
        t.*Place = -1;
    }
    void clear() {
        for (T* t : items_)
            t->*Place = -1;
        items_.clear();
    }

private:
    std::vector<T*> items_;
};

// Frees an item of a list that owns its items, at once: the last item moves into its place.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, T& item) {
    const auto at = static_cast<std::size_t>(item.slot);
    std::unique_ptr<T> gone = std::move(list[at]);
    if (at + 1 < list.size()) {
        list[at] = std::move(list.back());
        list[at]->slot = static_cast<int>(at);
    }
    list.pop_back();
}

// One thing in the simulation: a body and the colliders of its shape, or a collider on its own.
// It watches its object's transform, and Bullet tells it (as the body's motion state) when a step
// moved it: so each step visits only what moved, by hand or in the simulation.
struct Entry : btMotionState, TransformWatch {
    explicit Entry(World& w) : world(w) {}
    World& world;
    std::uint32_t serial = 0;     // never reused: names the entry in contact pairs
    RigidBody* body = nullptr;    // null for a lone collider
    std::vector<Collider*> parts; // child shape index -> collider; null where one left
    std::vector<OwnedShape> shapes;
    std::unique_ptr<btCompoundShape> compound; // bodies of several parts, or none yet
    std::unique_ptr<btRigidBody> object;       // null for a lone collider that could not be built
    Vec3 offset{0};                            // Bullet's origin in the object's unscaled local frame
    Vec3 syncedPosition{0};                    // the object's pose when it last matched the simulation
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 velocityAtStepStart{0};
    std::int64_t velocityStep = -1; // the step velocityAtStepStart was taken for
    BodySettings applied;
    bool inWorld = false;
    bool moving = false;           // a lone collider that follows its transform
    bool trigger = false;          // a lone trigger collider
    QueryGroup* group = nullptr;   // a query-only collider's group: it is brought up to date with it
    int anchorUp = 0;              // parent steps from its object up to its group's anchor
    bool writing = false;          // being written back: its own move, or its parent's, is the step's
    int depth = 0;                 // of the body's object, so that parents are written back before children
    std::vector<JointLink*> links; // the joints holding this body
    // A lone solid collider that moves (with its transform, or a character body) keeps loose bounds in the
    // broad phase: a box round the shape's bounding sphere with slack, moved only once the shape leaves it.
    btVector3 sphereCentre{0, 0, 0}; // of the shape's bounding sphere, in the shape's frame
    btScalar sphereRadius = 0;
    btVector3 looseLow{1, 1, 1}, looseHigh{0, 0, 0}; // empty until first set
    btScalar ownReach = 0;                           // Dispatcher::ownReach of its shape
    btScalar dampedStep = -1; // the step length the shares of velocity kept below are for
    btScalar linearKept = 1, angularKept = 1;

    // Places in the world's lists.
    int slot = -1; // entries
    int awakeAt = -1, kinematicAt = -1, movedAt = -1, pendingAt = -1, travelledAt = -1, memberAt = -1;

    bool dynamic() const { return body && !applied.isKinematic; }
    bool loose() const { return !body && moving && !trigger; }
    Collider* part(int childIndex) const;
    Collider* firstMember() const;

    void getWorldTransform(btTransform& pose) const override { pose = object->getWorldTransform(); }
    void setWorldTransform(const btTransform&) override; // a step moved the body
    void transformMoved() override;                      // someone moved the object
};

// Query-only colliders under one anchor (the nearest object above them with a collider that is
// not query-only, such as a person's character body). No step reads their poses: a cast tests the
// group's coarse sphere, the anchor's position with a reach no pose of the members can exceed,
// and brings the members it may meet up to date first, at most once between two syncs.
struct QueryGroup {
    PlacedList<Entry, &Entry::memberAt> members;
    float reach = 0;            // world units from the anchor; grown if a member is ever found beyond
    std::uint64_t syncedAt = 0; // the world's sync count when the members were last brought up
    Vec3 centre{0};             // the anchor's position at the latest test
    int slot = -1;              // in World::groups
    const Transform* anchor() const;
};

// The solver's share of the islands: each island's joints, found by a search of the joints
// sorted by island, batched with its bodies and contacts until a batch is big enough to solve
// (solver_islands.cpp).
struct SolverIslands : btSimulationIslandManager::IslandCallback {
    void setup(btConstraintSolver& solver, btDispatcher& dispatcher, const btContactSolverInfo& info,
               btTypedConstraint** sorted, int count);
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override;
    void solveBatch(); // solves what is batched, if anything

private:
    btConstraintSolver* solver = nullptr;
    btDispatcher* dispatcher = nullptr;
    const btContactSolverInfo* info = nullptr;
    btTypedConstraint** joints = nullptr;
    int jointCount = 0;
    btAlignedObjectArray<btCollisionObject*> bodies;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    btAlignedObjectArray<btTypedConstraint*> constraints;
};

// The simulation, with the bounds of loose entries left to their own upkeep (World::syncEntry),
// the velocities of lone moving colliders worked out only for those that touch something, and
// only awake bodies visited where the library visits every body (physics_world.cpp).
struct Simulation : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    World* world = nullptr;
    void updateAabbs() override;
    void saveKinematicState(btScalar step) override;
    void predictUnconstraintMotion(btScalar step) override;
    void createPredictiveContacts(btScalar step) override;
    void performDiscreteCollisionDetection() override;
    void synchronizeMotionStates() override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    static void damp(btRigidBody& body, btScalar step);
    btScalar step_ = 0;
    btAlignedObjectArray<btRigidBody*> fast_; // bodies moving fast enough to be swept this step
    btAlignedObjectArray<btTypedConstraint*> sortedJoints_;
    SolverIslands islands_;
};

// Bullet's cone and twist joint with its twist limit pushing about the true direction of twist
// (cone_twist.cpp).
struct ConeTwist : btConeTwistConstraint {
    using btConeTwistConstraint::btConeTwistConstraint;
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;

private:
    int rows_ = 0; // in this step's rows, from getInfo1
};

struct JointLink {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Entry* a = nullptr;
    Entry* b = nullptr;      // null when held to the world
    int slot = -1;           // in World::links
    bool keepsApart = false; // the joint's bodies do not collide (its connectedCollide is off)
};

// Bodies a joint holds together, or that are both held to the same body, do not collide along
// joints that keep their bodies apart: they meet at those joints, where their shapes crowd
// together, and contacts there would only fight the joints (and cost a contact test each step).
bool jointsKeepApart(const Entry& a, const Entry& b);

// Contacts are kept from this far apart (Bullet: about 2 % of the smaller shape's size), so that
// the solver meets a fast body's contact in the step before it would reach it, and stops it
// there, instead of in the step after, deep inside.
inline constexpr btScalar ContactReach = 0.1f;
// Of those points, the solver is handed the ones the two things would close on within the step at
// their speeds, and any nearer than this (what turning and being pushed may add in a step): each
// costs it a contact row and its friction rows, and a point beyond gets no push anyway. With 0.01
// twice as many dead bodies still moved or stood after five seconds; a fixed reach without the
// speeds would leave a fast limb's contacts out until it is already in.
inline constexpr btScalar SolvedWithin = 0.02f;

struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
    // How far apart Bullet itself would let go of a shape's contacts (of a pair's: the lesser).
    static btScalar ownReach(const btCollisionShape& shape);
};

// The broad phase's test of a new pair: the groups' masks, then the joints.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's solver with its passes over the rows done here, on vector instructions where the
// processor has them (row_solver.cpp).
struct Solver : btSequentialImpulseConstraintSolver {
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* draw) override;
};

// A contact or trigger pair that began in the latest step, kept until delivered.
struct PairEvent {
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<RigidBody> bodyA, bodyB;
    Vec3 point{0};
    Vec3 normal{0}; // from b toward a
    Vec3 velocityA{0}, velocityB{0};
};

struct World {
    explicit World(Engine& engine);
    ~World();

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    PairFilter pairFilter;
    btDbvtBroadphase broadphase;
    Solver solver;
    Simulation dynamics{&dispatcher, &broadphase, &solver, &configuration};

    // Every entry and link; each knows its place, so that any leaves at once.
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<JointLink>> links;
    std::vector<std::unique_ptr<QueryGroup>> groups;
    std::uint64_t syncs = 1; // counts syncs: what a query group was brought up to date for
    // What a step visits: bodies that may be awake, kinematic bodies (driven by their objects),
    // and entries whose objects were moved. Sleeping bodies and fixed colliders are in none.
    PlacedList<Entry, &Entry::awakeAt> awake;
    PlacedList<Entry, &Entry::kinematicAt> kinematic;
    PlacedList<Entry, &Entry::movedAt> moved;
    // Lone moving colliders placed since the last step: their last step's pose, kept by Bullet as
    // the start of their motion, is brought up to date after this step's contacts are found.
    PlacedList<Entry, &Entry::travelledAt> travelled;
    std::vector<Entry*> stepped; // bodies the latest step moved, to write back
    // Membership changes not built yet: bodies whose shapes need gathering, colliders that need a
    // home, joints waiting for their bodies.
    PlacedList<Entry, &Entry::pendingAt> pendingBodies;
    PlacedList<Collider, &Collider::pendingAt_> pendingColliders;
    PlacedList<Joint, &Joint::pendingAt_> pendingJoints;
    std::uint32_t nextSerial = 1;
    bool dirty = false;                      // membership changed since the shapes were last built
    std::int64_t syncedFrame = -1;           // frame of the last sync, so casts sync once per frame
    float jointCorrection = JointCorrection; // for the joints made from now on
    float lastStep = 0;
    std::int64_t steps = 0;

    std::vector<std::uint64_t> touching, touchingNow; // sorted pair keys of this and the last step
    std::vector<PairEvent> events;
    std::vector<PairEvent> reported; // trigger entries found by hand, for the next delivery

    // ---- membership, called by the components' onEnable and onDisable ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

    // ---- upkeep ----
    void refresh(); // rebuilds what membership changes touched, then syncs once per frame
    void sync();    // takes in transforms that were moved by anything but the simulation
    void syncEntry(Entry& e);
    void keepWithinLooseBounds(Entry& e);
    // Brings up to date the query groups that a sphere of `radius` moved from `from` to `to` may
    // meet, except those at or below `carrier` (a character's own limbs). Casts call it before
    // testing the broad phase; they pass over the members of groups not brought up (mayMeet).
    void bringUpGroupsNear(Vec3 from, Vec3 to, float radius, const SceneObject* carrier = nullptr);
    // A cast may test this entry: anything but a query-only collider not brought up since the sync.
    bool mayMeet(const Entry& e) const { return !e.group || e.group->syncedAt == syncs; }
    void step(float length);
    // A body about to be pushed or woken through its component: its fields apply first, and the
    // steps see it as awake.
    void touch(Entry& e);

    // ---- casts and character sweeps ----
    static Entry* entryOf(const btCollisionObject* object);
    // The collider a cast met: the compound child, or the lone collider; null for a part that left.
    static Entry* loneEntry(const Collider& c) { return c.lone_; }
    static Collider* colliderHit(const btCollisionObject* object,
                                 const btCollisionWorld::LocalShapeInfo* info);

    // ---- contacts (physics_events.cpp) ----
    void collectEvents();
    void deliverEvents();
    bool reportEntry(Collider& collider, Collider& trigger);

private:
    void rebuild();
    Entry* ownerOf(const Collider& c) const; // the body whose shape the collider belongs in
    void gatherMembers(const RigidBody& body, std::vector<Collider*>& out) const;
    void setBodyMembers(Entry& e, std::vector<Collider*> parts);
    void applySettings(Entry& e, bool force);
    Entry* makeLone(Collider& c);
    void makeMoving(Entry& e);
    void joinGroup(Entry& e, const Collider& c);
    void leaveGroup(Entry& e);
    void bringUp(QueryGroup& g);
    void destroyEntry(Entry* e);
    void addToWorld(Entry& e);
    void removeFromWorld(Entry& e);
    void dropLinks(Entry& e);
    void dropLink(JointLink& l);
    void tryJoin(Joint& j);
    // Pair upkeep when joints come and go (contact_pairs.cpp): pairs that joints made now keep
    // apart leave the broad phase, and a body a joint let go of is tested against all again.
    void dropPairsKeptApart();
    void findPairsAgain(Entry& e);
    btTransform bulletPose(const Entry& e, Vec3 position, const Quat& rotation) const;
    void writeBack();

    std::vector<Collider*> members_; // reused while gathering a body's parts
    std::vector<Joint*> joining_;    // reused while joining the waiting joints
};

// Capsules meet boxes through a test of their own instead of Bullet's general convex one
// (capsule_box.cpp).
void meetCapsulesAndBoxesDirectly(btCollisionDispatcher& dispatcher);

// Builds the Bullet shape of one collider at the given world scale (shapes.cpp). A part of a
// body of several parts reaches: its bounds stand out from it a little (see shapes.cpp).
OwnedShape makeShape(const Collider& c, Vec3 scale, bool part = false);
// The local inertia of a body of that shape and mass, as Bullet takes it (shapes.cpp).
btVector3 inertiaOf(const btCollisionShape& shape, btScalar mass);

} // namespace engine::physics_detail
