/*
 * Tracks which characters the atlas must gain. noteMissing() collects them from drawn text, and
 * ranges() moves them into the set already requested and describes that whole set. A character no
 * font has is thus requested once and does not force a rebuild each frame.
 */
#include "engine/overlay/overlay_glyphs.h"

#include <imgui_internal.h>

namespace engine {

void OverlayGlyphs::noteMissing(std::string_view text, const ImFont& font) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        if (length <= 0) break;
        at += length;
        // Latin text is all in the atlas; what lies beyond the 16-bit characters cannot be.
        if (c < 0x80 || c > 0xFFFF) continue;
        const auto glyph = static_cast<ImWchar>(c);
        if (added_.count(glyph) || font.FindGlyphNoFallback(glyph)) continue;
        missing_.insert(glyph);
    }
}

const ImWchar* OverlayGlyphs::ranges() {
    added_.insert(missing_.begin(), missing_.end());
    missing_.clear();
    if (added_.empty()) return nullptr;
    ImFontGlyphRangesBuilder builder;
    for (ImWchar c : added_)
        builder.AddChar(c);
    // BuildRanges() appends, so an old list's closing zero would hide the new one.
    ranges_.clear();
    builder.BuildRanges(&ranges_);
    return ranges_.Data;
}

} // namespace engine
