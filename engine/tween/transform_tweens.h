#pragma once
// Tweens of a transform's local values. Each ends quietly when the transform's object is
// destroyed. Without a `from`, a tween starts from the transform's value when its delay has
// passed. Durations are seconds; see tween.h for the settings every tween shares.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

Tween scaleTo(Transform& target, Vec3 to, float seconds);
Tween scaleTo(Transform& target, Vec3 from, Vec3 to, float seconds);
Tween moveTo(Transform& target, Vec3 to, float seconds); // local position
Tween moveTo(Transform& target, Vec3 from, Vec3 to, float seconds);
Tween moveHeightTo(Transform& target, float to, float seconds); // local y only
Tween moveHeightTo(Transform& target, float from, float to, float seconds);
// The shortest turn between two rotations (local).
Tween rotateTo(Transform& target, Quat to, float seconds);
Tween rotateTo(Transform& target, Quat from, Quat to, float seconds);
// Angles in degrees, each interpolated on its own, so (0, 720, 0) spins twice about Y. Without
// a `from`, it starts from the angles read back from the rotation, each in [0, 360).
Tween rotateEulerTo(Transform& target, Vec3 to, float seconds);
Tween rotateEulerTo(Transform& target, Vec3 from, Vec3 to, float seconds);

} // namespace engine
