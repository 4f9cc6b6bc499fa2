/*
 * Turns a getter, a setter and an end value into a started tween for floats, vectors and colours,
 * and counts whole numbers through a setter alone. The kinds share one builder and differ in the
 * mix function they pass, which turns the eased fraction into the value to write. Overloads
 * without a start pass an empty optional, and the getter is then read once, when the tween begins.
 */
#include "engine/tween/value_tweens.h"

#include "engine/tween/start_value_tween.h"

#include <cmath>

namespace engine {

namespace {

// Unclamped, so that an overshooting ease overshoots the value too.
float mixFloat(const float& a, const float& b, float t) {
    // From 2 to 12, a fraction of 1.1 gives 13.
    return a + (b - a) * t;
}
Vec3 mixVector(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Color mixColor(const Color& a, const Color& b, float t) {
    // Alpha is mixed like the other channels, and none of the four is clamped.
    return {mixFloat(a.r, b.r, t), mixFloat(a.g, b.g, t), mixFloat(a.b, b.b, t), mixFloat(a.a, b.a, t)};
}
int mixCount(const int& a, const int& b, float t) {
    // lround takes halves away from zero: from 0 to 3, the middle is 1.5 and shows 2. Truncating
    // would show 3 only at the very end.
    return static_cast<int>(std::lround(mixFloat(static_cast<float>(a), static_cast<float>(b), t)));
}

} // namespace

Tween tweenFloat(const Tracked& owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float seconds) {
    return startValueTween<float>(owner, std::move(get), std::move(set), {}, to, seconds, mixFloat);
}
Tween tweenFloat(const Tracked& owner, std::function<float()> get, std::function<void(float)> set, float from,
                 float to, float seconds) {
    return startValueTween<float>(owner, std::move(get), std::move(set), from, to, seconds, mixFloat);
}
Tween tweenVector(const Tracked& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                  float seconds) {
    return startValueTween<Vec3>(owner, std::move(get), std::move(set), {}, to, seconds, mixVector);
}
Tween tweenVector(const Tracked& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 from,
                  Vec3 to, float seconds) {
    return startValueTween<Vec3>(owner, std::move(get), std::move(set), from, to, seconds, mixVector);
}
Tween tweenColor(const Tracked& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float seconds) {
    return startValueTween<Color>(owner, std::move(get), std::move(set), {}, to, seconds, mixColor);
}
Tween tweenColor(const Tracked& owner, std::function<Color()> get, std::function<void(Color)> set, Color from,
                 Color to, float seconds) {
    return startValueTween<Color>(owner, std::move(get), std::move(set), from, to, seconds, mixColor);
}

// Set to linear so that the numbers change at an even pace; the caller can still choose another
// ease on the returned tween.
Tween countTo(const Tracked& owner, std::function<void(int)> show, int from, int to, float seconds) {
    // Counters always start from their own first number, so nothing is read back.
    return startValueTween<int>(
               owner, [from] { return from; }, std::move(show), from, to, seconds, mixCount)
        .ease(Ease::Linear);
}

} // namespace engine
