/*
 * Walks the raw text once, counting open brackets and skipping quoted text, and stops at the first
 * bracket that opens past the limit.
 */
#include "engine/data/json_depth.h"

namespace engine {

std::optional<std::size_t> nestingPastLimit(std::string_view text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // Checked after the increment, so 64 open brackets pass and the 65th gives its offset.
            if (++depth > MaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace engine
