#pragma once
// Lines of coloured runs set in a box: explicit line breaks, wrapping at spaces and around
// Chinese characters (never before closing punctuation), alignment and overflow. Everything is
// measured in pixels of the size the glyphs are rasterised at, from the box's top-left, y down.

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/widgets/rect.h"
#include "engine/widgets/rich_text.h"

#include <vector>

namespace engine {

class GlyphAtlas;

enum class HorizontalAlign : int { Left, Center, Right };
ENUM_NAMES(HorizontalAlign, Left, Center, Right);
enum class VerticalAlign : int { Top, Middle, Bottom };
ENUM_NAMES(VerticalAlign, Top, Middle, Bottom);
enum class TextOverflow : int {
    Show,     // lines and characters past the box still draw
    Truncate, // lines that do not fit the box's height, and characters past its right edge, are dropped
};
ENUM_NAMES(TextOverflow, Show, Truncate);

struct TextLayoutOptions {
    int pixelSize = 32;
    Vec2 box{0, 0}; // pixels
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Show;
    float lineSpacing = 1; // times the font's line height

    friend bool operator==(const TextLayoutOptions&, const TextLayoutOptions&) = default;
};

struct LaidGlyph {
    Rect box; // pixels from the box's top-left, y down: min is the glyph's top-left
    int page = 0;
    Vec2 uvMin, uvMax;
    Color color;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs; // blanks left out
    int lines = 0;                 // lines shown
    float width = 0;               // pixels, of the widest line shown
};

TextLayout layoutText(const std::vector<TextRun>& runs, GlyphAtlas& atlas, const TextLayoutOptions& options);

} // namespace engine
