#pragma once
// Private to engine/nav. The world-space triangles a navigation mesh is built from.

#include "engine/core/math.h"

#include <vector>

namespace engine {

class Engine;

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per vertex, world units
    std::vector<int> triangles;  // three vertex indices per triangle, counter-clockwise from outside
    Vec3 min{0, 0, 0}, max{0, 0, 0};

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// The meshes of every enabled NavSurface on an active object of the loaded scenes, each placed by
// its object's world transform. A surface without a MeshShape is left out with a log line.
NavGeometry gatherNavGeometry(const Engine& e);

} // namespace engine
