/*
 * Builds the HUD tests' scene by editing a copy of the range's JSON as text, so the game's own
 * assets stay untouched.
 */
#include "tests/mission_hud_scene.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace mission_hud {

void writeRangeWithHud(const testing_support::TempFolder& folder) {
    namespace fs = std::filesystem;
    fs::copy(testing_support::gameAssets(), folder.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path scene = folder.path() / "scenes" / "ShootingRange.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string range = text.str();
    const std::string rig =
        R"({"id": "player", "name": "Player", "template": "Rigs/Player", "position": [0, 12.0, 1.2]})";
    // The match is on exact text, spacing and number format included: reformatting the entry in
    // the asset leads to the throw, not to a scene that quietly keeps the bare rig.
    const std::size_t at = range.find(rig);
    if (at == std::string::npos) throw std::runtime_error("the range's rig entry has changed");
    range.replace(at, rig.size(),
                  R"({"id": "player", "template": "Rigs/MissionPlayer", "position": [0, 12.0, 1.2],
      "overrides": {"MissionHud": {"components": {"GuiScript": {"ActionCameraa": "@actioncam"}}}}})");
    folder.write("scenes/ShootingRange.json", range);
}

} // namespace mission_hud
