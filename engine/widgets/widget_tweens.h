#pragma once
// Tweens of widget values: the alpha of a transparency group or of a visual's colour, a visual's
// colour, a slider's value and a number counted up in a text. Each starts from the value the
// widget has when its delay ends and ends quietly if the widget is destroyed meanwhile.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Slider;
class Text;
class TransparencyGroup;
class Visual;

Tween fade(TransparencyGroup& group, float to, float seconds);  // alpha 0..1
Tween fade(Visual& visual, float to, float seconds);            // the colour's alpha 0..1
Tween tint(Visual& visual, Color to, float seconds);
Tween slide(Slider& slider, float to, float seconds);  // through setValue, so listeners hear it
// Shows every whole number from `from` to `to` in the text, in turn.
Tween countUp(Text& text, int from, int to, float seconds);

}  // namespace engine
