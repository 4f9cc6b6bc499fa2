#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

// An unset, empty or relative variable counts as absent, as the desktop folder conventions say.
std::filesystem::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeFolder() {
    if (auto home = absoluteFromEnv("HOME"); !home.empty()) return home;
    // Services and some devices start the game without HOME; the account entry still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

} // namespace

std::filesystem::path defaultDataFolder(std::string_view game) {
    std::filesystem::path base = absoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) base = homeFolder() / ".local" / "share";
    // Paths here are plain bytes, so a UTF-8 game name passes through unchanged.
    return base / std::string(game);
}

bool ensureFolder(const std::filesystem::path& folder, Log& log) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log.fail("cannot create the data folder {}: {}", folder.string(), ec.message());
        return false;
    }
    return true;
}

} // namespace engine
