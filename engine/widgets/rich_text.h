#pragma once
// Colour markup in texts: <color=red>...</color>, <color=#rrggbb>...</color> and
// <color=#rrggbbaa>...</color>, nested to any depth. The names are red, green, blue, yellow,
// white, black, orange and grey (or gray), in any case; the value may stand in quotes. Markup
// colours keep the alpha of the text's own colour (a fading text fades all its runs).
//
// Markup that is not well formed shows as the text it is: an unknown colour, a "</color>"
// with nothing open, a tag that never ends. A tag left open colours the rest of the text.

#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text; // UTF-8
    Color color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct RichText {
    std::vector<TextRun> runs; // neighbours always differ in colour; no run is empty
    std::string problem;       // the first piece of malformed markup, described; empty when clean
};

RichText parseRichText(std::string_view text, const Color& base);

// A colour name or "#rrggbb" / "#rrggbbaa"; nothing for anything else.
std::optional<Color> parseColorValue(std::string_view value);

} // namespace engine
