#pragma once
// Where the player's saved data lives on this device.

#include "engine/core/log.h"

#include <filesystem>
#include <string_view>

namespace engine {

// The folder for the player's saved data: $XDG_DATA_HOME/<game>/, else $HOME/.local/share/<game>/.
// It only names the folder; ensureFolder creates it when missing.
std::filesystem::path defaultDataFolder(std::string_view game);

// Creates the folder and its parents; on failure logs one error line naming it and returns false.
bool ensureFolder(const std::filesystem::path& folder, Log& log);

} // namespace engine
