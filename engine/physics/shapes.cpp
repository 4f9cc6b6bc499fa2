// Bullet's box shape, whose inline members the reaching parts below instantiate here, leaves a
// vector to be filled by a switch that GCC cannot see is complete (clang has no such warning).
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "engine/physics/internal/bullet_world.h"
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/log.h"
#include "engine/core/mesh_shape.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Below this a shape collapses; Bullet's solver needs some thickness.
constexpr float MinExtent = 0.001f;

// As far as Bullet's own bounds of a lone shape reach beyond it (its contact threshold); the
// longer ContactReach costs a tenth more contacts in a step of ten ragdolls, for no steadier rest.
constexpr btScalar PartReach = 0.02f;

// A part of a compound shape whose bounds stand PartReach out from it. Bullet meets each part
// of a compound only while the part's bounds touch the other shape's, and drops the part's
// contacts (and what the solver learnt from them) as soon as they do not: a shin resting on the
// ground that rose a hair lost its contacts for a step and fell back into the ground, a jolt that
// kept its ragdoll awake. With the reach, a part keeps its contacts as far as a lone shape does.
// Its own bounds, without the reach, stay at hand for the body's inertia (see inertiaOf).
struct Reaches {
    virtual ~Reaches() = default;
    virtual void ownAabb(const btTransform& t, btVector3& low, btVector3& high) const = 0;
};

template <class Shape>
struct Reaching : Shape, Reaches {
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& low, btVector3& high) const override {
        Shape::getAabb(t, low, high);
        const btVector3 reach(PartReach, PartReach, PartReach);
        low -= reach;
        high += reach;
    }
    void ownAabb(const btTransform& t, btVector3& low, btVector3& high) const override {
        Shape::getAabb(t, low, high);
    }
};

template <class Shape, class... Args>
std::unique_ptr<btCollisionShape> made(bool part, Args... args) {
    if (part) return std::make_unique<Reaching<Shape>>(args...);
    return std::make_unique<Shape>(args...);
}

float positive(const Collider& c, const char* what, float value, float fallback) {
    if (value > 0 && std::isfinite(value)) return value;
    log().fail("{} on '{}': {} {} must be above 0, used {}", c.type().name(), c.object().name(), what, value,
               fallback);
    return fallback;
}

OwnedShape box(const Collider& c, Vec3 size, Vec3 scale, bool part) {
    Vec3 edges(positive(c, "size.x", size.x, 1), positive(c, "size.y", size.y, 1),
               positive(c, "size.z", size.z, 1));
    edges = glm::max(edges * scale, Vec3(MinExtent));
    return {made<btBoxShape>(part, toBt(edges * 0.5f)), nullptr, edges.x * edges.y * edges.z};
}

OwnedShape sphere(const Collider& c, float radius, Vec3 scale, bool part) {
    float r =
        std::max(positive(c, "radius", radius, 0.5f) * std::max({scale.x, scale.y, scale.z}), MinExtent);
    return {made<btSphereShape>(part, r), nullptr, 4.0f / 3.0f * math::Pi * r * r * r};
}

OwnedShape capsule(const Collider& c, float radius, float height, int direction, Vec3 scale, bool part) {
    if (direction < 0 || direction > 2) {
        log().fail("{} on '{}': direction {} is not 0 (X), 1 (Y) or 2 (Z), used 1", c.type().name(),
                   c.object().name(), direction);
        direction = 1;
    }
    const float along = scale[direction];
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    const float r = std::max(positive(c, "radius", radius, 0.5f) * across, MinExtent);
    // A capsule shorter than its two caps is a sphere.
    const float middle = std::max(positive(c, "height", height, 2) * along - 2 * r, 0.0f);
    const float volume = math::Pi * r * r * middle + 4.0f / 3.0f * math::Pi * r * r * r;
    switch (direction) {
    case 0:
        return {made<btCapsuleShapeX>(part, r, middle), nullptr, volume};
    case 2:
        return {made<btCapsuleShapeZ>(part, r, middle), nullptr, volume};
    default:
        return {made<btCapsuleShape>(part, r, middle), nullptr, volume};
    }
}

OwnedShape mesh(const Collider& c, Vec3 scale) {
    const MeshShape* source = c.getComponent<MeshShape>();
    if (!source || source->mesh().triangleCount() == 0) {
        log().fail(
            "MeshCollider on '{}': the object has no MeshShape with triangles; it collides with nothing",
            c.object().name());
        return {};
    }
    const MeshData& data = source->mesh();
    auto triangles = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
        triangles->addTriangle(toBt(data.positions[data.indices[i]] * scale),
                               toBt(data.positions[data.indices[i + 1]] * scale),
                               toBt(data.positions[data.indices[i + 2]] * scale));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    return {std::move(shape), std::move(triangles), 0};
}

} // namespace

OwnedShape makeShape(const Collider& c, Vec3 scale, bool part) {
    scale = glm::abs(scale);
    const Collider::Shape s = c.shape();
    switch (s.kind) {
    case Collider::Shape::Kind::Box:
        return box(c, s.size, scale, part);
    case Collider::Shape::Kind::Sphere:
        return sphere(c, s.radius, scale, part);
    case Collider::Shape::Kind::Capsule:
        return capsule(c, s.radius, s.height, s.direction, scale, part);
    case Collider::Shape::Kind::Mesh:
        return mesh(c, scale);
    }
    return {};
}

btVector3 inertiaOf(const btCollisionShape& shape, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (!shape.isCompound()) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    // As Bullet takes a compound's inertia, from the box round its parts, but round the parts
    // themselves rather than their reach.
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* part = compound.getChildShape(i);
        btVector3 partLow, partHigh;
        if (const auto* reaching = dynamic_cast<const Reaches*>(part))
            reaching->ownAabb(compound.getChildTransform(i), partLow, partHigh);
        else
            part->getAabb(compound.getChildTransform(i), partLow, partHigh);
        low.setMin(partLow);
        high.setMax(partHigh);
    }
    if (compound.getNumChildShapes() == 0) return inertia;
    const btVector3 margin(compound.getMargin(), compound.getMargin(), compound.getMargin());
    const btVector3 edges = high - low + 2 * margin;
    const btScalar x2 = edges.x() * edges.x(), y2 = edges.y() * edges.y(), z2 = edges.z() * edges.z();
    return btVector3(mass / 12 * (y2 + z2), mass / 12 * (x2 + z2), mass / 12 * (x2 + y2));
}

} // namespace engine::physics_detail
