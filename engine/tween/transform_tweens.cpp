/*
 * Builds tweens of a transform's local scale, position, height and rotation. Scale, position,
 * height and angles pair a getter with a setter and go to the shared vector or float tween, with
 * the transform's object as owner; quaternions go straight to the value tween builder with a mix
 * of their own. Overloads without a start value leave it unset, so it is read from the transform
 * once the tween begins.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/start_value_tween.h"
#include "engine/tween/value_tweens.h"

#include <optional>

namespace engine {

namespace {

// The setters capture the transform: the tween stops before its object is freed.
auto scaleOf(Transform& t) {
    return std::pair{std::function<Vec3()>([&t] { return t.localScale(); }),
                     std::function<void(Vec3)>([&t](Vec3 v) { t.setLocalScale(v); })};
}
auto positionOf(Transform& t) {
    return std::pair{std::function<Vec3()>([&t] { return t.localPosition(); }),
                     std::function<void(Vec3)>([&t](Vec3 v) { t.setLocalPosition(v); })};
}
auto heightOf(Transform& t) {
    return std::pair{std::function<float()>([&t] { return t.localPosition().y; }),
                     std::function<void(float)>([&t](float y) {
                         // Reads the whole position back on every write, so x and z keep whatever
                         // else moved them meanwhile: with the transform at (1, 2, 3), writing 6
                         // gives (1, 6, 3).
                         Vec3 p = t.localPosition();
                         t.setLocalPosition({p.x, y, p.z});
                     })};
}
auto eulerOf(Transform& t) {
    return std::pair{std::function<Vec3()>([&t] { return t.localRotationDegrees(); }),
                     std::function<void(Vec3)>([&t](Vec3 v) { t.setLocalRotationDegrees(v); })};
}

// Unclamped, so an ease that passes 1 turns beyond the target and comes back; a clamped slerp
// would hold still there.
Quat mixRotation(const Quat& a, const Quat& b, float t) {
    return math::slerpUnclamped(a, b, t);
}

Tween rotation(Transform& t, std::optional<Quat> from, Quat to, float seconds) {
    return startValueTween<Quat>(
        t.object(), [&t] { return t.localRotation(); }, [&t](Quat q) { t.setLocalRotation(q); }, from, to,
        seconds, mixRotation);
}

} // namespace

Tween scaleTo(Transform& target, Vec3 to, float seconds) {
    auto [get, set] = scaleOf(target);
    return tweenVector(target.object(), get, set, to, seconds);
}
Tween scaleTo(Transform& target, Vec3 from, Vec3 to, float seconds) {
    auto [get, set] = scaleOf(target);
    return tweenVector(target.object(), get, set, from, to, seconds);
}
Tween moveTo(Transform& target, Vec3 to, float seconds) {
    auto [get, set] = positionOf(target);
    return tweenVector(target.object(), get, set, to, seconds);
}
Tween moveTo(Transform& target, Vec3 from, Vec3 to, float seconds) {
    auto [get, set] = positionOf(target);
    return tweenVector(target.object(), get, set, from, to, seconds);
}
Tween moveHeightTo(Transform& target, float to, float seconds) {
    auto [get, set] = heightOf(target);
    return tweenFloat(target.object(), get, set, to, seconds);
}
Tween moveHeightTo(Transform& target, float from, float to, float seconds) {
    auto [get, set] = heightOf(target);
    return tweenFloat(target.object(), get, set, from, to, seconds);
}
Tween rotateTo(Transform& target, Quat to, float seconds) {
    // The empty braces make an unset optional, not a zero rotation: the start is read when the
    // tween begins.
    return rotation(target, {}, to, seconds);
}
Tween rotateTo(Transform& target, Quat from, Quat to, float seconds) {
    return rotation(target, from, to, seconds);
}
Tween rotateEulerTo(Transform& target, Vec3 to, float seconds) {
    auto [get, set] = eulerOf(target);
    // The three angles are mixed as a plain vector, so a turn from 0 to 720 passes 360 halfway
    // instead of collapsing to no turn.
    return tweenVector(target.object(), get, set, to, seconds);
}
Tween rotateEulerTo(Transform& target, Vec3 from, Vec3 to, float seconds) {
    auto [get, set] = eulerOf(target);
    return tweenVector(target.object(), get, set, from, to, seconds);
}

} // namespace engine
