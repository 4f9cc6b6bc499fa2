#pragma once
// Vector, rotation and interpolation helpers shared by the whole game. The game includes this
// header rather than GLM itself, so the types below are the only spelling used elsewhere.
//
// Coordinates: Y is up, +Z is forward, +X is right. Rotations are ordinary unit quaternions: a
// positive rotation about Y turns +Z toward +X (turning right) and a positive rotation about X
// tilts +Z downward (looking down). Euler angles are (pitch about X, yaw about Y, roll about Z)
// in degrees, applied roll first, then pitch, then yaw:
//     fromEuler(e) == angleAxis(e.y, Up) * angleAxis(e.x, Right) * angleAxis(e.z, Forward)
// Angles read back from a rotation are each in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color white, black, red, green, blue, yellow, clear, gray;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 1, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};

namespace math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
constexpr float Infinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};

// Rotations. Angles are in degrees throughout.
Quat fromEuler(Vec3 degrees);
// Pitch comes back in [0, 90] or [270, 360). Straight up or down, yaw and roll turn about the same
// axis, so the whole turn is reported as yaw and roll is 0.
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, Vec3 axis); // the axis need not be normalized
// The rotation whose +Z is forward and whose +Y is as near up as possible. Identity for a zero
// forward; when forward is parallel to up, the smallest turn from +Z to forward.
Quat lookRotation(Vec3 forward, Vec3 up = Up);
// The smallest rotation taking the direction of from to that of to. Opposite vectors turn half way
// round about the axis nearest to Up, so turning around keeps an upright object upright.
Quat fromToRotation(Vec3 from, Vec3 to);
Vec3 rotate(const Quat& q, Vec3 v);
float angle(const Quat& a, const Quat& b); // 0..180
float angle(Vec3 from, Vec3 to);           // 0..180, 0 when either vector is zero
// The angle between from and to, positive when turning from toward to is a positive turn about axis.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
Quat slerp(const Quat& a, const Quat& b, float t); // t clamped to 0..1, shortest path
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees); // never passes to
// Turns the direction of a toward that of b and interpolates the length linearly; t clamped.
Vec3 slerp(Vec3 a, Vec3 b, float t);

// Interpolation. The clamped forms keep t in 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v); // clamped, 0 when a == b
float lerpAngle(float a, float b, float t);   // the shortest way round; not wrapped into 0..360
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Color lerp(const Color& a, const Color& b, float t);
// Steps toward target by at most maxDelta without passing it; a negative step moves away.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
float deltaAngle(float current, float target); // the shortest turn, in (-180, 180]
float moveTowardsAngle(float current, float target, float maxDelta);
float clamp01(float v);
float repeat(float t, float length);             // wraps t into [0, length); 0 for a length <= 0
float pingPong(float t, float length);           // bounces t between 0 and length
float smoothStep(float from, float to, float t); // eases from -> to, with zero slope at both ends
// A critically damped spring toward target that reaches it in roughly smoothTime seconds and never
// overshoots it. velocity carries the state between calls; maxSpeed caps the speed.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = Infinity);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = Infinity);
// Equal within a millionth, relative to the larger magnitude, or absolute below 1.
bool approximately(float a, float b);

// Vectors.
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal); // v unchanged for a zero normal
Vec3 reflect(Vec3 direction, Vec3 normal);     // the normal need not be normalized
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 normalizedOrZero(Vec3 v);
float distance(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
float length(Vec3 v);
float length(Vec2 v);

} // namespace math
} // namespace engine
