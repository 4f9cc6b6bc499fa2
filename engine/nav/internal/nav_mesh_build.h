#pragma once
// Private to engine/nav. Turns world-space triangles into a navigation mesh: the triangles are
// sampled on a voxel grid, ground flat enough with headroom enough becomes walkable, the walkable
// area is shrunk by the agent radius away from walls and drops, and what is left is cut into
// convex polygons.

#include "engine/nav/internal/nav_geometry.h"
#include "engine/nav/internal/nav_mesh.h"
#include "engine/nav/nav_settings.h"

#include <memory>
#include <string_view>

namespace engine {

// The mesh, in one piece; null when nothing is walkable. A grid too fine for the level is made
// coarser, and a failed build is reported, each with a log line naming `where`.
std::unique_ptr<NavMesh> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                      std::string_view where);

} // namespace engine
