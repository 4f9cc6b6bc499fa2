#include "engine/core/math.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

constexpr Quat Identity{1, 0, 0, 0};
constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;
// Vectors shorter than about 1e-15 have no usable direction.
constexpr float TinyLengthSquared = 1e-30f;
// Below this cosine of the pitch the view is treated as straight up or down. Kept small: doing so
// for a view that is not quite vertical costs a turn error of about twice this, in radians.
constexpr double GimbalLockCos = 1e-6;
// Closer to parallel than this sine, or to opposite than this 1 + cosine, the cross product is noise.
constexpr double ParallelSine = 1e-9;
constexpr double OppositeTolerance = 1e-12;
// Keeps the spring's rate finite when asked to arrive instantly.
constexpr float MinSmoothTime = 1e-4f;

Quat toFloat(const glm::dquat& q) {
    return Quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
                static_cast<float>(q.z));
}

glm::dvec3 normalizedOrZero(glm::dvec3 v) {
    const double length = glm::length(v);
    return length > 0 ? v / length : glm::dvec3(0);
}

float wrapDegrees(double radians) {
    double degrees = std::fmod(radians * DegreesPerRadian, 360.0);
    if (degrees < 0) degrees += 360.0;
    const float wrapped = static_cast<float>(degrees);
    // Rounding can land a value just below 360 on 360 itself, which is 0 again; + 0 turns -0 into 0.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

glm::dquat halfTurnFrom(glm::dvec3 a) {
    const glm::dvec3 up(Up);
    const glm::dvec3 right(Right);
    glm::dvec3 axis = normalizedOrZero(up - a * glm::dot(up, a));
    if (axis == glm::dvec3(0)) axis = normalizedOrZero(right - a * glm::dot(right, a));
    return glm::dquat(0, axis);
}

float dotOf(float a, float b) {
    return a * b;
}
float dotOf(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
float clampLength(float v, float maxLength) {
    return std::clamp(v, -maxLength, maxLength);
}
Vec3 clampLength(Vec3 v, float maxLength) {
    return clampMagnitude(v, maxLength);
}

// The exact solution of x'' = -2wx' - w^2 x over dt, with w = 2 / smoothTime.
template <typename T>
T springStep(T current, T target, T& velocity, float smoothTime, float dt, float maxSpeed) {
    if (!(dt > 0)) return current;
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const float rate = 2.0f / smoothTime;
    const float decay = std::exp(-rate * dt);
    // Capping the distance the spring sees caps the speed it can build up.
    const T offset = clampLength(current - target, maxSpeed * smoothTime);
    const T drive = (velocity + rate * offset) * dt;
    velocity = (velocity - rate * drive) * decay;
    const T result = current - offset + (offset + drive) * decay;
    // Starting out fast toward the target, the spring would swing past it; stop there instead.
    if (dotOf(target - current, result - target) > 0) {
        velocity = T(0);
        return target;
    }
    return result;
}

} // namespace

Quat fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, Up) * angleAxis(degrees.x, Right) * angleAxis(degrees.z, Forward);
}

Vec3 toEuler(const Quat& q) {
    // Double precision because near straight up or down the yaw terms are small differences.
    const glm::dquat u = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const double forwardX = 2 * (u.x * u.z + u.w * u.y);
    const double forwardY = 2 * (u.y * u.z - u.w * u.x);
    const double forwardZ = 1 - 2 * (u.x * u.x + u.y * u.y);
    const double cosPitch = std::hypot(forwardX, forwardZ);
    const double pitch = std::atan2(-forwardY, cosPitch);
    double yaw;
    if (cosPitch > GimbalLockCos) {
        yaw = std::atan2(forwardX, forwardZ);
    } else {
        // Straight up or down, the right vector holds yaw and roll combined; report it all as yaw.
        const double rightX = 1 - 2 * (u.y * u.y + u.z * u.z);
        const double rightZ = 2 * (u.x * u.z - u.w * u.y);
        yaw = std::atan2(-rightZ, rightX);
    }
    // Roll is whatever turn is left once yaw and pitch are undone, so any rounding in yaw is taken
    // up here instead of showing as an error in the rebuilt rotation.
    const glm::dquat yawPitch = glm::dquat(std::cos(yaw / 2), 0, std::sin(yaw / 2), 0) *
                                glm::dquat(std::cos(pitch / 2), std::sin(pitch / 2), 0, 0);
    const glm::dquat rest = glm::conjugate(yawPitch) * u;
    const double roll = 2 * std::atan2(rest.z, rest.w);
    return Vec3(wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll));
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = normalizedOrZero(axis);
    if (unit == Vec3(0)) return Identity;
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const glm::dvec3 f = normalizedOrZero(glm::dvec3(forward));
    if (f == glm::dvec3(0)) return Identity;
    const glm::dvec3 side = glm::cross(normalizedOrZero(glm::dvec3(up)), f);
    const double sideLength = glm::length(side);
    if (sideLength < ParallelSine) return fromToRotation(Forward, forward);
    const glm::dvec3 right = side / sideLength;
    return toFloat(glm::normalize(glm::quat_cast(glm::dmat3(right, glm::cross(f, right), f))));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const glm::dvec3 a = normalizedOrZero(glm::dvec3(from));
    const glm::dvec3 b = normalizedOrZero(glm::dvec3(to));
    if (a == glm::dvec3(0) || b == glm::dvec3(0)) return Identity;
    const double cosine = glm::dot(a, b);
    if (1 + cosine < OppositeTolerance) return toFloat(halfTurnFrom(a));
    // (1 + cos, sin * axis) is the half-angle quaternion of the turn once normalized.
    return toFloat(glm::normalize(glm::dquat(1 + cosine, glm::cross(a, b))));
}

Vec3 rotate(const Quat& q, Vec3 v) {
    return q * v;
}

float angle(const Quat& a, const Quat& b) {
    const Quat delta = glm::conjugate(a) * b;
    // atan2 stays accurate for tiny angles, where acos of a dot product near 1 does not.
    const float half = std::atan2(glm::length(Vec3(delta.x, delta.y, delta.z)), std::abs(delta.w));
    return 2 * half * Rad2Deg;
}

float angle(Vec3 from, Vec3 to) {
    const glm::dvec3 a(from);
    const glm::dvec3 b(to);
    return static_cast<float>(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * DegreesPerRadian);
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
    const Quat start = glm::normalize(a);
    Quat delta = glm::conjugate(start) * glm::normalize(b);
    if (delta.w < 0) delta = -delta; // q and -q are the same rotation; this picks the short way
    const Vec3 axis(delta.x, delta.y, delta.z);
    const float sine = glm::length(axis);
    if (sine == 0) return start;
    const float half = std::atan2(sine, delta.w) * t;
    return glm::normalize(start * Quat(std::cos(half), axis * (std::sin(half) / sine)));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (maxDegrees >= total || total == 0) return to;
    return slerpUnclamped(from, to, maxDegrees / total);
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA * lengthA < TinyLengthSquared || lengthB * lengthB < TinyLengthSquared) return lerp(a, b, t);
    const Quat turn = slerpUnclamped(Identity, fromToRotation(a, b), t);
    return rotate(turn, a / lengthA) * lerpUnclamped(lengthA, lengthB, t);
}

float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

float lerpUnclamped(float a, float b, float t) {
    return std::lerp(a, b, t);
}

float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return Vec3(std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t));
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    t = clamp01(t);
    return Vec2(std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t));
}

Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return Color{std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t),
                 std::lerp(a.a, b.a, t)};
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 offset = target - current;
    const float length = glm::length(offset);
    if (length <= maxDistance || length == 0) return target;
    return current + offset * (maxDistance / length);
}

float deltaAngle(float current, float target) {
    const float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (std::abs(d) <= maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0.0f;
    float r = std::fmod(t, length); // exact, unlike t - floor(t / length) * length
    if (r < 0) r += length;
    return r >= length ? 0.0f : r + 0.0f;
}

float pingPong(float t, float length) {
    if (!(length > 0)) return 0.0f;
    return length - std::abs(repeat(t, 2 * length) - length);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    return lerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    return springStep(current, target, velocity, smoothTime, dt, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return springStep(current, target, velocity, smoothTime, dt, maxSpeed);
}

bool approximately(float a, float b) {
    if (a == b) return true;
    return std::abs(a - b) <= 1e-6f * std::max({1.0f, std::abs(a), std::abs(b)});
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < TinyLengthSquared) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Vec3 reflect(Vec3 direction, Vec3 normal) {
    const Vec3 n = normalizedOrZero(normal);
    return direction - 2 * glm::dot(direction, n) * n;
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    const float lengthSquared = glm::dot(v, v);
    if (lengthSquared <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(lengthSquared));
}

Vec3 normalizedOrZero(Vec3 v) {
    const float lengthSquared = glm::dot(v, v);
    if (lengthSquared < TinyLengthSquared) return Vec3(0);
    return v / std::sqrt(lengthSquared);
}

float distance(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}

float dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}

float length(Vec3 v) {
    return glm::length(v);
}

float length(Vec2 v) {
    return glm::length(v);
}

} // namespace engine::math
