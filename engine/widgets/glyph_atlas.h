#pragma once
// Glyphs rasterised on first use into pages of one texture size, packed in shelves. Pages only
// grow: a glyph keeps its place for the whole run, so laid-out texts stay valid. The pixels are
// white with the glyph's coverage as alpha, for the widget renderer to tint.

#include "engine/core/math.h"
#include "engine/widgets/font_faces.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;

struct GlyphSlot {
    Vec2 size{0, 0};   // pixels of the bitmap; zero for blank characters
    Vec2 offset{0, 0}; // pixels from the pen on the baseline to the bitmap's top-left, y down
    float advance = 0; // pixels
    int page = -1;     // -1: nothing to draw
    Vec2 uvMin{0, 0};  // top-left in the page
    Vec2 uvMax{0, 0};
};

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024; // pixels a side
    static constexpr int MaxPages = 8;    // past this, new glyphs draw nothing (logged once)

    explicit GlyphAtlas(Log& log);

    FontMetrics metrics(int pixelSize) { return faces_.metrics(pixelSize); }
    bool usable() const { return faces_.usable(); }
    // The character at a pixel size, rasterised now if it is new.
    const GlyphSlot& glyph(char32_t character, int pixelSize);

    struct Page {
        std::vector<std::uint8_t> rgba; // PageSize² pixels
        int version = 0;                // grows with every glyph added
    };
    const std::vector<Page>& pages() const { return pages_; }

private:
    bool reserve(int width, int height, int& page, int& x, int& y);

    Log& log_;
    FontFaces faces_;
    std::unordered_map<std::uint64_t, GlyphSlot> slots_; // by character and pixel size
    std::vector<Page> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0; // the open shelf of the last page
    bool warnedFull_ = false;
};

} // namespace engine
