#pragma once
// Tweens of widget values: the alpha of a transparency group or of a visual's colour, a visual's
// colour, a slider's value, a number counted up in a text and a rect's scale and position. Each
// starts from the value the widget has when its delay ends and ends quietly if the widget is
// destroyed meanwhile.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class RectLayout;
class Slider;
class Text;
class TransparencyGroup;
class Visual;

Tween fade(TransparencyGroup& group, float to, float seconds); // alpha 0..1
Tween fade(Visual& visual, float to, float seconds);           // the colour's alpha 0..1
Tween tint(Visual& visual, Color to, float seconds);
Tween slide(Slider& slider, float to, float seconds); // through setValue, so listeners hear it
// Shows every whole number from `from` to `to` in the text, in turn.
Tween countUp(Text& text, int from, int to, float seconds);
// A rect's own scale, its position and the height of its position (canvas units), as a frame
// pops in or drops away.
Tween scaleTo(RectLayout& rect, Vec2 to, float seconds);
Tween moveTo(RectLayout& rect, Vec2 to, float seconds);
Tween moveHeightTo(RectLayout& rect, float to, float seconds);

} // namespace engine
