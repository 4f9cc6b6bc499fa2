#pragma once
// Private to engine/nav. Samples the geometry onto the voxel grid. Level triangles and blocks are
// filled column by column: a level surface gives every column it covers the same span, so the
// library's clipping of the surface to each column, most of its sampling time on wide floors and
// roofs, is not needed. Every other triangle goes to the library.

#include "engine/nav/internal/nav_geometry.h"

#include <recastnavigation/Recast.h>

namespace engine {

struct NavSampling {
    bool done = false;   // false when the grid ran out of memory
    bool sloped = false; // some walkable ground is not level
};

// Adds the geometry's spans to `solid`. Ground no steeper than `maxSlope` degrees is walkable;
// spans whose tops are within `mergeClimb` cells of each other merge, as in the library.
NavSampling rasterize(rcContext& context, const NavGeometry& geometry, float maxSlope, int mergeClimb,
                      rcHeightfield& solid);

} // namespace engine
