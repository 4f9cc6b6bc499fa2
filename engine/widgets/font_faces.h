#pragma once
// The widgets' fonts: DejaVu Sans for Latin text and WenQuanYi Micro Hei for Chinese, found
// through fontconfig when the widgets start and rasterised by FreeType. A character comes from
// the first face that has it; one neither has shows as the Latin face's missing-glyph box.
// Missing fonts are logged once; text then draws nothing rather than failing.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Log;

// Line measures of the fonts at one pixel size.
struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below the baseline, positive
    float lineHeight = 0; // pixels from one baseline to the next
};

// One character rasterised: 8-bit coverage, top row first.
struct GlyphBitmap {
    int width = 0, height = 0; // pixels
    int left = 0;              // pixels from the pen to the bitmap's left edge
    int top = 0;               // pixels from the baseline up to the bitmap's top edge
    float advance = 0;         // pixels the pen moves on
    std::vector<std::uint8_t> coverage;
};

class FontFaces {
public:
    explicit FontFaces(Log& log);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    bool usable() const; // at least one face opened
    FontMetrics metrics(int pixelSize);
    // False (and an empty bitmap) when no face could draw it.
    bool rasterise(char32_t character, int pixelSize, GlyphBitmap& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
