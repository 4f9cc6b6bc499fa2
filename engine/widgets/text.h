#pragma once
// A text set in its rect: UTF-8 with colour markup (rich_text.h), Latin and Chinese glyphs,
// alignment, wrapping and overflow. Glyphs are rasterised at the size they show on the screen,
// so text stays sharp on every canvas scale.

#include "engine/widgets/text_layout.h"
#include "engine/widgets/visual.h"

#include <string>

namespace engine {

class Text : public Visual {
public:
    std::string text;    // UTF-8; "\n" breaks the line
    float fontSize = 32; // canvas units
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true; // break lines that do not fit the rect's width
    TextOverflow overflow = TextOverflow::Show;
    float lineSpacing = 1; // times the font's line height
    bool richText = true;  // read colour markup; false shows it as typed

    // The lines as last drawn (or laid out now for `scale` pixels per canvas unit), in pixels.
    const TextLayout& layout(Widgets& widgets, Vec2 boxUnits, float scale);

    void draw(WidgetMesh& mesh, Widgets& widgets, const VisualFrame& frame) override;

private:
    struct Key {
        std::string text;
        Color color;
        bool richText;
        TextLayoutOptions options;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key_;
    bool haveLayout_ = false;
    TextLayout layout_;
    std::string reportedText_; // the last text whose markup problem was logged
};

} // namespace engine
