#pragma once
// The shooting range with the mission player in place of the bare rig, written into a copy of
// the game's data: the HUD tests' scene.

#include "tests/support/test_engine.h"

namespace mission_hud {

// Copies the game's data into `folder` and swaps the range's rig for Rigs/MissionPlayer, with
// the referee told of the range's bullet camera.
void writeRangeWithHud(const testing_support::TempFolder& folder);

} // namespace mission_hud
