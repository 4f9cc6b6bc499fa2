#include "engine/overlay/overlay_fonts.h"

#include "engine/core/log.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <string>
#include <system_error>

namespace engine {

FontFile findFont(std::string_view pattern) {
    FontFile found;
    // A private configuration, released at once, leaves no fontconfig state behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    if (wanted) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return found;
}

namespace {

bool usable(const FontFile& font, std::string_view what, Log& log) {
    std::error_code ec;
    if (!font.path.empty() && std::filesystem::is_regular_file(font.path, ec)) return true;
    log.fail("overlay: no {} font was found{}", what, font.path.empty() ? "" : " at " + font.path.string());
    return false;
}

}  // namespace

void addOverlayFonts(ImFontAtlas& atlas, float pixelHeight, const ImWchar* chineseRanges, Log& log) {
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    const FontFile latin = findFont("DejaVu Sans");
    const FontFile chinese = findFont("sans-serif:lang=zh-cn");

    ImFont* font = nullptr;
    if (usable(latin, "Latin", log)) {
        ImFontConfig config;
        config.FontNo = latin.index;
        font =
            atlas.AddFontFromFileTTF(latin.path.c_str(), pixelHeight, &config, atlas.GetGlyphRangesDefault());
    }
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixelHeight;
        atlas.AddFontDefault(&config);
    }
    if (usable(chinese, "Chinese", log)) {
        ImFontConfig config;
        config.MergeMode = true;
        config.FontNo = chinese.index;
        atlas.AddFontFromFileTTF(chinese.path.c_str(), pixelHeight, &config, chineseRanges);
    }
}

}  // namespace engine
