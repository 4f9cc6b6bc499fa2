/*
 * Caches characters by code and pixel size: a first request rasterises the glyph, finds it room on
 * the last page, copies its coverage there and records where it went; later requests return the
 * record. Room is handed out left to right along a shelf, then on a new shelf below, then on a new
 * page, and is not given back.
 */
#include "engine/widgets/glyph_atlas.h"

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int Padding = 1; // empty pixels around each glyph, so that filtering never bleeds

} // namespace

GlyphAtlas::GlyphAtlas(Log& log) : log_(log), faces_(log) {}

bool GlyphAtlas::reserve(int width, int height, int& page, int& x, int& y) {
    // Padding on both sides must fit as well, so the largest glyph is 1022 pixels a side.
    if (width + 2 * Padding > PageSize || height + 2 * Padding > PageSize) return false;
    // The next shelf starts below the tallest glyph of this one: a shelf at y = 1 with a tallest
    // glyph of 24 is followed by one at 26.
    if (!pages_.empty() && shelfX_ + width + Padding > PageSize) {
        shelfY_ += shelfHeight_ + Padding;
        shelfX_ = Padding;
        shelfHeight_ = 0;
    }
    // This must follow the shelf step, which may just have moved past the bottom of the page.
    if (pages_.empty() || shelfY_ + height + Padding > PageSize) {
        if (static_cast<int>(pages_.size()) >= MaxPages) return false;
        pages_.push_back({std::vector<std::uint8_t>(std::size_t(PageSize) * PageSize * 4, 0), 0});
        // White everywhere: only alpha carries the glyphs.
        for (std::size_t i = 0; i < pages_.back().rgba.size(); i += 4)
            pages_.back().rgba[i] = pages_.back().rgba[i + 1] = pages_.back().rgba[i + 2] = 255;
        shelfX_ = shelfY_ = Padding;
        shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphSlot& GlyphAtlas::glyph(char32_t character, int pixelSize) {
    // The size takes the low 16 bits and the character those above: 'A' at 32 pixels is 65 * 65536
    // + 32 = 4259872.
    const std::uint64_t key = (std::uint64_t(character) << 16) | std::uint64_t(pixelSize & 0xFFFF);
    if (auto found = slots_.find(key); found != slots_.end()) return found->second;
    // The slot is stored before rasterising, so a character that fails is remembered as blank and
    // not tried again. References into an unordered_map survive later insertions, so callers may
    // hold the result.
    GlyphSlot& slot = slots_[key];
    GlyphBitmap bitmap;
    if (!faces_.rasterise(character, pixelSize, bitmap)) return slot;
    // Set before the early returns below, so that spaces, and glyphs that find no room, still move
    // the pen.
    slot.advance = bitmap.advance;
    if (bitmap.width == 0 || bitmap.height == 0) return slot;
    int page = 0, x = 0, y = 0;
    if (!reserve(bitmap.width, bitmap.height, page, x, y)) {
        if (!warnedFull_) log_.fail("widgets: the glyph atlas is full; new characters will not show");
        warnedFull_ = true;
        return slot;
    }
    Page& p = pages_[static_cast<std::size_t>(page)];
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col)
            p.rgba[(std::size_t(y + row) * PageSize + std::size_t(x + col)) * 4 + 3] =
                bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width) + std::size_t(col)];
    ++p.version;
    slot.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    // The bitmap's top counts upwards from the baseline while offsets run down: a top of 12
    // becomes -12.
    slot.offset = {static_cast<float>(bitmap.left), static_cast<float>(-bitmap.top)};
    slot.page = page;
    slot.uvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(PageSize);
    slot.uvMax = slot.uvMin + slot.size / static_cast<float>(PageSize);
    return slot;
}

} // namespace engine
