#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world values
// derived on demand and cached until something above changes.

#include "engine/core/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform;

// Told when a watched transform's world pose goes out of date: it, or something above it, was
// moved. Told once per change of a pose that had been read since; so a watch that reads the pose
// after each call hears of every move. Systems that mirror poses elsewhere (the physics world)
// keep one per mirrored object and so visit only what moved.
class TransformWatch {
public:
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    // Called from inside the move: it may note the transform down, not read or change any.
    virtual void transformMoved() = 0;

protected:
    TransformWatch() = default;
    virtual ~TransformWatch(); // stops watching

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    ~Transform(); // its watches stop watching
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localRotationDegrees() const; // degrees
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalRotationDegrees(Vec3 degrees);

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 rotationDegrees() const; // degrees
    Vec3 lossyScale() const;      // world scale, exact only without rotated non-uniform parents
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setRotationDegrees(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    // World axes of this object: +Z forward, +X right, +Y up.
    Vec3 forward() const { return math::rotate(rotation(), math::Forward); }
    Vec3 right() const { return math::rotate(rotation(), math::Right); }
    Vec3 up() const { return math::rotate(rotation(), math::Up); }
    void setForward(Vec3 direction) { setRotation(math::lookRotation(direction)); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const; // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;

    void translate(Vec3 offset, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = math::Up);

    // A watch follows one transform at a time; watching another drops the first.
    void watch(TransformWatch& watch);
    void unwatch(TransformWatch& watch);

private:
    friend class SceneObject;

    void turn(const Quat& delta, Space space); // about own axes (Self) or the world's
    void markDirty();                          // this and everything below it
    void refresh() const;

    SceneObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    // Invariant: a dirty transform has only dirty transforms below it, so marking can stop early.
    mutable bool dirty_ = true;
    TransformWatch* watches_ = nullptr;
};

} // namespace engine
