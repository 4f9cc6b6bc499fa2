/*
 * Draws a text by laying it out in pixels and emitting a quad for each placed glyph in the rect's
 * own units. The layout is kept with the inputs it was made from and rebuilt only when one of them
 * changes; the frame's alpha is applied while drawing, so fading through it needs no new layout.
 */
#include "engine/widgets/text.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/glyph_atlas.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widgets.h"

#include <cmath>

namespace engine {

// The reference points at a member, so a later call that rebuilds the layout changes what it
// shows.
const TextLayout& Text::layout(Widgets& widgets, Vec2 boxUnits, float scale) {
    TextLayoutOptions options;
    // Whole pixels: 32 units at scale 1.5 give 48. Zero yields an empty layout.
    options.pixelSize = std::max(0, static_cast<int>(std::lround(fontSize * scale)));
    options.box = boxUnits * scale;
    options.horizontal = horizontalAlign;
    options.vertical = verticalAlign;
    options.wrap = wrap;
    options.overflow = overflow;
    options.lineSpacing = lineSpacing;
    // Compared in place: a key made for the comparison would copy the text every frame.
    if (haveLayout_ && key_.text == text && key_.color == color && key_.richText == richText &&
        key_.options == options)
        return layout_;
    Key key{text, color, richText, options};

    RichText parsed;
    if (richText) {
        parsed = parseRichText(text, color);
        // A new size or colour parses the same text again; remembering it keeps the problem from
        // being logged each time.
        if (!parsed.problem.empty() && text != reportedText_) {
            engine().log().fail("text '{}': {}; shown as written", object().name(), parsed.problem);
            reportedText_ = text;
        }
    } else if (!text.empty()) {
        parsed.runs.push_back({text, color});
    }
    layout_ = layoutText(parsed.runs, widgets.glyphs(), options);
    key_ = std::move(key);
    haveLayout_ = true;
    return layout_;
}

void Text::draw(WidgetMesh& mesh, Widgets& widgets, const VisualFrame& frame) {
    const float scale = frame.canvas.scale;
    if (scale <= 0) return;
    const TextLayout& laid = layout(widgets, frame.local.size(), scale);
    // Pixels from the rect's top-left (y down) to own space (y up).
    const Vec2 topLeft{frame.local.min.x, frame.local.max.y};
    for (const LaidGlyph& g : laid.glyphs) {
        mesh.setTexture({nullptr, g.page});
        // Pixel y grows downwards, so the lower edge comes from box.max.y: at scale 2 a box from
        // 10 to 20 lies 5 to 10 units below the top. The v coordinates are swapped below to match.
        Rect local{topLeft + Vec2(g.box.min.x, -g.box.max.y) / scale,
                   topLeft + Vec2(g.box.max.x, -g.box.min.y) / scale};
        Color c = shownColor(g.color, frame.alpha);
        mesh.glyphQuad(local, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, c);
    }
}

REGISTER_COMPONENT(Text,
                   BASE(Visual),
                   FIELD(text),
                   FIELD(fontSize),
                   FIELD(horizontalAlign),
                   FIELD(verticalAlign),
                   FIELD(wrap),
                   FIELD(overflow),
                   FIELD(lineSpacing),
                   FIELD(richText));

} // namespace engine
