#pragma once
// Tweens of any value through a getter and a setter, and the seam that makes a class tweenable.
//
// Every tween names the owner of its value: the object or component whose destruction ends the
// tween quietly, so the getter and setter may capture it by reference. Without a `from`, the
// tween starts from the getter's value when its delay has passed. Durations are seconds; a
// negative or NaN duration is logged and taken as 0 (the value jumps to its end). They play on
// the current engine's tween module.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

#include <concepts>
#include <functional>

namespace engine {

// ---- any value ----
Tween tweenFloat(const Tracked& owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float seconds);
Tween tweenFloat(const Tracked& owner, std::function<float()> get, std::function<void(float)> set, float from,
                 float to, float seconds);
Tween tweenVector(const Tracked& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                  float seconds);
Tween tweenVector(const Tracked& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 from,
                  Vec3 to, float seconds);
Tween tweenColor(const Tracked& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float seconds);
Tween tweenColor(const Tracked& owner, std::function<Color()> get, std::function<void(Color)> set, Color from,
                 Color to, float seconds);

// Counts whole numbers from `from` to `to`, calling show once per number reached (a score text).
Tween countTo(const Tracked& owner, std::function<void(int)> show, int from, int to, float seconds);

// ---- the seam for widgets and other tweenable classes ----
// A class with alpha() and setAlpha(float) (0 transparent, 1 opaque) fades; one with color() and
// setColor(Color) tints. Anything else tweens through tweenFloat or tweenColor in one line.
template <class T>
concept HasAlpha = std::derived_from<T, Tracked> && requires(T& target, float alpha) {
    { target.alpha() } -> std::convertible_to<float>;
    target.setAlpha(alpha);
};
template <class T>
concept HasColor = std::derived_from<T, Tracked> && requires(T& target, Color color) {
    { target.color() } -> std::convertible_to<Color>;
    target.setColor(color);
};

template <HasAlpha T>
Tween fade(T& target, float to, float seconds) {
    return tweenFloat(
        target, [&target] { return target.alpha(); }, [&target](float a) { target.setAlpha(a); }, to,
        seconds);
}
template <HasAlpha T>
Tween fade(T& target, float from, float to, float seconds) {
    return tweenFloat(
        target, [&target] { return target.alpha(); }, [&target](float a) { target.setAlpha(a); }, from, to,
        seconds);
}
template <HasColor T>
Tween tint(T& target, Color to, float seconds) {
    return tweenColor(
        target, [&target] { return target.color(); }, [&target](Color c) { target.setColor(c); }, to,
        seconds);
}
template <HasColor T>
Tween tint(T& target, Color from, Color to, float seconds) {
    return tweenColor(
        target, [&target] { return target.color(); }, [&target](Color c) { target.setColor(c); }, from, to,
        seconds);
}

} // namespace engine
