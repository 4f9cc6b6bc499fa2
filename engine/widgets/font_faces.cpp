/*
 * Opens up to two faces at start and then answers two questions about them: the line measures at a
 * pixel size, and the bitmap of a character. Both go through the faces in order and set the pixel
 * size on the chosen face before reading from it. The faces are shared state that changes with
 * each new size, so what a face holds is copied out before returning. With no face open, measures
 * are estimated and characters fail.
 */
#include "engine/widgets/font_faces.h"

#include "engine/core/log.h"
#include "engine/platform/font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

struct Face {
    FT_Face face = nullptr;
    int pixelSize = 0; // the size last set on the face

    // Skips the call when the face already has this size, as in a run of text of one size. On
    // failure the old size stays recorded, so a later request tries again.
    bool setSize(int pixels) {
        if (pixelSize == pixels) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
        pixelSize = pixels;
        return true;
    }
};

} // namespace

// The order is the priority: a character found in both faces comes from the first.
struct FontFaces::State {
    FT_Library library = nullptr;
    std::array<Face, 2> faces; // Latin, then Chinese; a null face failed to open
};

FontFaces::FontFaces(Log& log) : state_(std::make_unique<State>()) {
    if (FT_Init_FreeType(&state_->library) != 0) {
        log.fail("widgets: FreeType does not start; texts draw nothing");
        // A null library tells the destructor there is nothing to close; the faces stay null as
        // well, so usable() is false.
        state_->library = nullptr;
        return;
    }
    const std::array<std::pair<const char*, const char*>, 2> wanted = {{
        {"DejaVu Sans", "Latin"},
        {"sans-serif:lang=zh-cn", "Chinese"},
    }};
    // A font that fails leaves its own slot null and the loop goes on, so the other can still
    // serve.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        FontFile file = findFont(wanted[i].first);
        FT_Face face = nullptr;
        if (file.path.empty() || FT_New_Face(state_->library, file.path.c_str(), file.index, &face) != 0) {
            log.fail("widgets: no {} font could be opened{}; its characters will not show", wanted[i].second,
                     file.path.empty() ? std::string() : " (" + file.path.string() + ")");
            continue;
        }
        state_->faces[i].face = face;
    }
}

FontFaces::~FontFaces() {
    // Faces belong to the library and must be closed before it, because closing the library frees
    // them too.
    for (Face& f : state_->faces)
        if (f.face) FT_Done_Face(f.face);
    if (state_->library) FT_Done_FreeType(state_->library);
}

bool FontFaces::usable() const {
    return state_->faces[0].face || state_->faces[1].face;
}

FontMetrics FontFaces::metrics(int pixelSize) {
    for (Face& f : state_->faces) {
        if (!f.face || !f.setSize(pixelSize)) continue;
        // FreeType gives these in 1/64 pixel, so 832 means 13 pixels. Its descender is negative
        // below the baseline, hence the sign change.
        const FT_Size_Metrics& m = f.face->size->metrics;
        return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
                static_cast<float>(m.height) / 64.0f};
    }
    // Without a face the layout still needs sensible line heights: size 20 gives 16 up, 4 down and
    // 24 between lines.
    float size = static_cast<float>(pixelSize);
    return {size * 0.8f, size * 0.2f, size * 1.2f};
}

bool FontFaces::rasterise(char32_t character, int pixelSize, GlyphBitmap& out) {
    out = {};
    Face* chosen = nullptr;
    FT_UInt index = 0;
    for (Face& f : state_->faces) {
        if (!f.face) continue;
        // FreeType returns index 0 for a character the face lacks, so 0 moves the search on to the
        // next face.
        if (FT_UInt i = FT_Get_Char_Index(f.face, character)) {
            chosen = &f;
            index = i;
            break;
        }
    }
    if (!chosen) {
        for (Face& f : state_->faces)
            if (f.face) {
                chosen = &f; // its glyph 0, the missing-glyph box
                break;
            }
    }
    if (!chosen || !chosen->setSize(pixelSize)) return false;
    // Light hinting keeps the outlines' shapes and only aligns them vertically: crisp and even.
    if (FT_Load_Glyph(chosen->face, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = chosen->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Advances are in 1/64 pixel too and are rounded to whole pixels: 550 is 8.59 and becomes 9.
    out.advance = std::round(static_cast<float>(slot->advance.x) / 64.0f);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Rows in FreeType's bitmap are pitch bytes apart, which can be more than the width; the copy
    // is packed tight. A blank such as a space has no pixels to copy but still succeeds with its
    // advance.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<std::size_t>(y * out.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
    return true;
}

} // namespace engine
