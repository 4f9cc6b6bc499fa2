/*
 * Queues one merged font in the atlas: a Latin face, or ImGui's default in its place, and then the
 * Chinese glyphs. The order matters because MergeMode adds to the font queued just before. The
 * caller builds the atlas afterwards.
 */
#include "engine/overlay/overlay_fonts.h"

#include "engine/core/log.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <string>
#include <system_error>

namespace engine {

namespace {

bool usable(const FontFile& font, std::string_view what, Log& log) {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as missing and does not
    // throw.
    if (!font.path.empty() && std::filesystem::is_regular_file(font.path, ec)) return true;
    log.fail("overlay: no {} font was found{}", what, font.path.empty() ? "" : " at " + font.path.string());
    return false;
}

} // namespace

void addOverlayFonts(ImFontAtlas& atlas, float pixelHeight, const ImWchar* chineseRanges, Log& log) {
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    const FontFile latin = findFont("DejaVu Sans");

    ImFont* font = nullptr;
    if (usable(latin, "Latin", log)) {
        ImFontConfig config;
        config.FontNo = latin.index;
        font =
            atlas.AddFontFromFileTTF(latin.path.c_str(), pixelHeight, &config, atlas.GetGlyphRangesDefault());
    }
    // Reached both when no Latin file was usable and when loading one gave null.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixelHeight;
        atlas.AddFontDefault(&config);
    }
    if (!chineseRanges) return;
    const FontFile chinese = findFont("sans-serif:lang=zh-cn");
    if (usable(chinese, "Chinese", log)) {
        ImFontConfig config;
        config.MergeMode = true;
        config.FontNo = chinese.index;
        atlas.AddFontFromFileTTF(chinese.path.c_str(), pixelHeight, &config, chineseRanges);
    }
}

} // namespace engine
