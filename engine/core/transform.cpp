/*
 * Stores a local pose and derives the world pose from it only when somebody reads it. Changes end
 * up in the local setters, which mark the transform and everything below it dirty and tell the
 * watches; world setters first convert into the parent's space. Readers of the world position or
 * rotation go through refresh(), which brings the ancestors up to date before itself. Marking
 * stops at a transform that is already dirty, so a clean one must have clean ancestors.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

TransformWatch::~TransformWatch() {
    if (watched_) watched_->unwatch(*this);
}

Transform::~Transform() {
    // The watches may outlive this transform; clearing their pointer keeps their destructors from
    // calling back into it.
    for (TransformWatch* w = watches_; w; w = w->next_)
        w->watched_ = nullptr;
}

void Transform::watch(TransformWatch& w) {
    // Linking the same watch twice could make the list loop on itself, and the walk in markDirty()
    // would not end.
    if (w.watched_ == this) return;
    if (w.watched_) w.watched_->unwatch(w);
    w.watched_ = this;
    w.next_ = watches_;
    watches_ = &w;
}

void Transform::unwatch(TransformWatch& w) {
    if (w.watched_ != this) return;
    for (TransformWatch** at = &watches_; *at; at = &(*at)->next_)
        if (*at == &w) {
            *at = w.next_;
            break;
        }
    w.watched_ = nullptr;
    w.next_ = nullptr;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::localRotationDegrees() const {
    return math::toEuler(localRotation_);
}

// Setting what is there already moves nothing: the poses below stay valid and no watch hears
// of it (a walker standing still, a clip holding a bone, are set again every frame).
void Transform::setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    // Normalised before the comparison, so a rotation passed in at another length can still match
    // the stored one.
    const Quat normalised = glm::normalize(q);
    if (normalised == localRotation_) return;
    localRotation_ = normalised;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markDirty();
}

void Transform::setLocalRotationDegrees(Vec3 degrees) {
    setLocalRotation(math::fromEuler(degrees));
}

void Transform::markDirty() {
    // Also silences the watches: several moves with no read between give one call, and a new
    // transform, dirty from the start, gives none until its world pose is read.
    if (dirty_) return;
    dirty_ = true;
    for (TransformWatch* w = watches_; w; w = w->next_)
        w->transformMoved();
    for (const auto& child : owner_->childList())
        child->transform().markDirty();
}

namespace {

// Translation * rotation * scale, written out: the same numbers as the three matrices multiplied,
// without the products by the identity's zeros and ones.
Mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

// parent * local for two poses whose last row is (0, 0, 0, 1), summed in the order of the full
// product, less the terms that are zero.
Mat4 affineProduct(const Mat4& parent, const Mat4& local) {
    Mat4 m;
    for (int j = 0; j < 3; ++j) {
        m[j] = parent[0] * local[j][0] + parent[1] * local[j][1] + parent[2] * local[j][2];
        m[j].w = 0;
    }
    // The columns above are directions and ignore the parent's position; this one is a point with
    // w = 1, so parent[3] is added once.
    m[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
    return m;
}

} // namespace

void Transform::refresh() const {
    if (!dirty_) return;
    const Mat4 local = localMatrix(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        world_ = affineProduct(p->localToWorld(), local);
        // Kept apart from the matrix, whose scaled columns are no pure rotation; normalising stops
        // rounding from building up along the chain.
        worldRotation_ = glm::normalize(p->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
    refresh();
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

Vec3 Transform::rotationDegrees() const {
    return math::toEuler(rotation());
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
    const Transform* up = parent();
    setLocalPosition(up ? up->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    const Transform* up = parent();
    // World is parent times local, so local is the parent's inverse times the world rotation.
    setLocalRotation(up ? glm::inverse(up->rotation()) * q : q);
}

void Transform::setRotationDegrees(Vec3 degrees) {
    setRotation(math::fromEuler(degrees));
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::transformDirection(Vec3 local) const {
    return math::rotate(rotation(), local);
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return math::rotate(glm::inverse(rotation()), world);
}

void Transform::translate(Vec3 offset, Space space) {
    // The offset is turned but not scaled: 2 along z moves 2 world units even under a parent of
    // scale 3.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    turn(math::fromEuler(eulerDegrees), space);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    turn(math::angleAxis(degrees, axis), space);
}

void Transform::turn(const Quat& delta, Space space) {
    // Own axes multiply on the right and need no parent; world axes multiply on the left of the
    // world rotation.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat delta = math::angleAxis(degrees, axis);
    setPosition(point + math::rotate(delta, position() - point));
    setRotation(delta * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // Closer than a millionth of a unit there is no usable direction, and the rotation stays as it
    // was.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(math::lookRotation(direction, worldUp));
}

} // namespace engine
