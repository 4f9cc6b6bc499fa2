/*
 * Asks fontconfig for the best match to a pattern and returns that font's file path and face
 * index, using a configuration loaded and destroyed within each call.
 */
#include "engine/platform/font_files.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace engine {

FontFile findFont(std::string_view pattern) {
    FontFile found;
    // A private configuration, released at once, leaves no fontconfig state behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    // The view need not end in a zero byte, so a temporary string supplies one for the parser.
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    if (wanted) {
        // Both substitutions must precede the match: they fill in what the pattern leaves open.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to the match, so the path is copied before the match is
            // destroyed.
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

} // namespace engine
