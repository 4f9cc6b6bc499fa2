#pragma once
// The overlay's one font: DejaVu Sans for Latin text with WenQuanYi Micro Hei merged in for
// Chinese, both found through fontconfig and rasterised by FreeType.

#include "engine/platform/font_files.h"

#include <imgui.h>

namespace engine {

class Log;

// Adds the merged font at a line height in pixels, with the Chinese characters of the ranges (which
// must stay valid until the atlas is built); null ranges leave the Chinese font out. A missing font
// is logged and the overlay's built-in Latin font stands in for it.
void addOverlayFonts(ImFontAtlas& atlas, float pixelHeight, const ImWchar* chineseRanges, Log& log);

} // namespace engine
