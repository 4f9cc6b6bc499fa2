/*
 * Pairs a getter and a setter for one widget value and hands both to the tween library, which
 * supplies the values in between. The lambdas capture the widget by reference, so they may run
 * only while it lives; the widget is also the first argument of every tween for that reason. Pairs
 * such as scale and position travel as a Vec3 and are cut back to two components in the setter.
 */
#include "engine/widgets/widget_tweens.h"

#include "engine/tween/value_tweens.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/transparency_group.h"

#include <string>

namespace engine {

Tween fade(TransparencyGroup& group, float to, float seconds) {
    return tweenFloat(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, seconds);
}

Tween fade(Visual& visual, float to, float seconds) {
    return tweenFloat(
        visual, [&visual] { return visual.color.a; }, [&visual](float a) { visual.color.a = a; }, to,
        seconds);
}

// Writes the whole colour, alpha included, so a tint and a fade running on the same visual
// overwrite each other's alpha.
Tween tint(Visual& visual, Color to, float seconds) {
    return tweenColor(
        visual, [&visual] { return visual.color; }, [&visual](Color c) { visual.color = c; }, to, seconds);
}

Tween slide(Slider& slider, float to, float seconds) {
    return tweenFloat(
        slider, [&slider] { return slider.value; }, [&slider](float v) { slider.setValue(v); }, to, seconds);
}

// Has no getter: the count starts at `from`, whatever the text shows.
Tween countUp(Text& text, int from, int to, float seconds) {
    return countTo(
        text, [&text](int n) { text.text = std::to_string(n); }, from, to, seconds);
}

namespace {

Vec3 flat(Vec2 v) {
    return {v.x, v.y, 0};
}

} // namespace

Tween scaleTo(RectLayout& rect, Vec2 to, float seconds) {
    return tweenVector(
        rect, [&rect] { return flat(rect.scale); },
        [&rect](Vec3 s) {
            rect.scale = {s.x, s.y};
        },
        flat(to), seconds);
}

Tween moveTo(RectLayout& rect, Vec2 to, float seconds) {
    return tweenVector(
        rect, [&rect] { return flat(rect.position); },
        [&rect](Vec3 p) {
            rect.position = {p.x, p.y};
        },
        flat(to), seconds);
}

// Touches y alone, so x stays free for other code to change meanwhile.
Tween moveHeightTo(RectLayout& rect, float to, float seconds) {
    return tweenFloat(
        rect, [&rect] { return rect.position.y; }, [&rect](float y) { rect.position.y = y; }, to, seconds);
}

} // namespace engine
