/*
 * The first non-empty variable decides alone: LC_ALL=C gives an empty answer even when LANG names
 * a language, and "C.UTF-8" counts as C.
 */
#include "engine/platform/device_language.h"

#include <cstdlib>

namespace engine {

std::string desktopLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
        return locale;
    }
    return {};
}

} // namespace engine
