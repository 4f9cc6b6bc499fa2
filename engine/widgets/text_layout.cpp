/*
 * Turns coloured runs into positioned glyphs. The runs are flattened into one list of characters,
 * each with its colour and atlas slot, so that lines break regardless of run borders; breakLines
 * cuts the list into index ranges, and layoutText aligns these in the box. Coordinates are pixels,
 * with y growing downwards from the box's top.
 */
#include "engine/widgets/text_layout.h"

#include "engine/core/utf8.h"
#include "engine/widgets/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The slot is borrowed from the atlas and must stay valid while the rest of the text is looked up
// and placed.
struct Character {
    char32_t code;
    Color color;
    const GlyphSlot* slot;
};

// Holds the characters from begin up to but not including end; the width leaves out spaces at the
// end.
struct Line {
    std::size_t begin, end;
    float width;
};

bool wide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that must stay on the line of the character before it.
bool closing(char32_t c) {
    // Narrow marks count too, as they may follow a wide character, where breakBefore would
    // otherwise allow a break.
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x201D:
    case 0x2019:
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
        return true;
    default:
        return false;
    }
}

// Needs i to be at least 1. After several spaces the break falls before the next character, so the
// spaces stay on the upper line.
bool breakBefore(const std::vector<Character>& chars, std::size_t i) {
    char32_t prev = chars[i - 1].code, c = chars[i].code;
    if (prev == ' ') return c != ' ';
    return (wide(c) || wide(prev)) && !closing(c);
}

float lineWidth(const std::vector<Character>& chars, std::size_t begin, std::size_t end) {
    while (end > begin && chars[end - 1].code == ' ')
        --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i)
        w += chars[i].slot->advance;
    return w;
}

// Fills each line until a character does not fit, then goes back to the last break. In a box of 50
// with advances of 10, "aaa bbb" overflows at the second b; the first line closes after the space,
// and the next starts with width 10 for the b already passed.
std::vector<Line> breakLines(const std::vector<Character>& chars, const TextLayoutOptions& o) {
    std::vector<Line> lines;
    std::size_t start = 0, lastBreak = 0;
    float width = 0;
    auto close = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end, lineWidth(chars, start, end)});
        start = lastBreak = next;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Character& ch = chars[i];
        if (ch.code == '\n') {
            close(i, i + 1);
            width = 0;
            continue;
        }
        if (i > start && breakBefore(chars, i)) lastBreak = i;
        // A line takes at least one character however narrow the box, and spaces never force a
        // wrap. A word with no break in it is split before the character that does not fit.
        if (o.wrap && i > start && ch.code != ' ' && width + ch.slot->advance > o.box.x) {
            close(lastBreak > start ? lastBreak : i, lastBreak > start ? lastBreak : i);
            while (start < i && chars[start].code == ' ')
                ++start;
            lastBreak = start;
            width = 0;
            for (std::size_t k = start; k < i; ++k)
                width += chars[k].slot->advance;
        }
        width += ch.slot->advance;
    }
    // Text ending in a newline gets its empty last line here.
    close(chars.size(), chars.size());
    return lines;
}

} // namespace

TextLayout layoutText(const std::vector<TextRun>& runs, GlyphAtlas& atlas, const TextLayoutOptions& o) {
    TextLayout out;
    if (o.pixelSize <= 0 || !atlas.usable()) return out;
    std::vector<Character> chars;
    for (const TextRun& run : runs)
        for (std::size_t at = 0; at < run.text.size();) {
            char32_t c = nextCharacter(run.text, at);
            // Dropping it makes a carriage return plus newline a single break.
            if (c == '\r') continue;
            if (c == '\t') c = ' ';
            chars.push_back({c, run.color, &atlas.glyph(c, o.pixelSize)});
        }
    if (chars.empty()) return out;

    std::vector<Line> lines = breakLines(chars, o);
    const FontMetrics m = atlas.metrics(o.pixelSize);
    const float step = std::round(m.lineHeight * o.lineSpacing);
    auto blockHeight = [&](std::size_t count) {
        // With ascender 24, descender 8 and step 40, two lines take 72 and three take 112, so
        // truncation in a box of 100 keeps two.
        return count == 0 ? 0.0f : m.ascender + m.descender + static_cast<float>(count - 1) * step;
    };
    std::size_t shown = lines.size();
    if (o.overflow == TextOverflow::Truncate)
        while (shown > 0 && blockHeight(shown) > o.box.y + 0.5f)
            --shown;
    out.lines = static_cast<int>(shown);

    const float free = o.box.y - blockHeight(shown);
    // Text taller than the box makes free negative: Middle then sticks out at both ends, the last
    // choice only at the top.
    float top = o.vertical == VerticalAlign::Top ? 0 : o.vertical == VerticalAlign::Middle ? free / 2 : free;
    float baseline = std::round(top + m.ascender);
    for (std::size_t l = 0; l < shown; ++l, baseline += step) {
        const Line& line = lines[l];
        out.width = std::max(out.width, line.width);
        const float spare = o.box.x - line.width;
        float pen = std::round(o.horizontal == HorizontalAlign::Left     ? 0
                               : o.horizontal == HorizontalAlign::Center ? spare / 2
                                                                         : spare);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphSlot& g = *chars[i].slot;
            Vec2 min = Vec2(pen, baseline) + g.offset;
            pen += g.advance;
            // Checked after the pen has moved, so a glyph without a page still takes up its width.
            if (g.page < 0) continue;
            if (o.overflow == TextOverflow::Truncate && !o.wrap && min.x + g.size.x > o.box.x + 0.5f)
                continue;
            out.glyphs.push_back({{min, min + g.size}, g.page, g.uvMin, g.uvMax, chars[i].color});
        }
    }
    return out;
}

} // namespace engine
