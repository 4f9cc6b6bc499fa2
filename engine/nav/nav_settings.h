#pragma once
// How the navigation mesh is cut: the size of the agents it is made for and the grain of the
// grid the scene's geometry is sampled on. A scene sets these with one NavSettings component;
// without one, the defaults below suit human-sized agents in a city.

#include "engine/core/component.h"

#include <string_view>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.4f; // world units kept clear between an agent's centre and a wall
    float agentHeight = 1.8f; // world units of headroom an agent needs to pass
    float maxClimb = 0.4f;    // world units: the highest step an agent walks up
    float maxSlope = 45;      // degrees: the steepest ground that counts as walkable
    float cellSize = 0.4f;    // world units: the horizontal grain; smaller is finer and slower
    float cellHeight = 0.2f;  // world units: the vertical grain
};

// The scene's build settings. Read when the mesh is built (scene load, Navigation::rebuild).
class NavSettings : public Component, public NavBuildSettings {
private:
    void onWake() override; // makes sure the navigation is there when the scene finishes loading
};

// `wanted` with every value that is not a usable number replaced by its default, each with a log
// line naming `where` and the field.
NavBuildSettings checkedSettings(const NavBuildSettings& wanted, std::string_view where);

} // namespace engine
