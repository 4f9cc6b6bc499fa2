#pragma once
// Triangle geometry in an object's local space, and generators for the primitive shapes that
// scenes are built from. Drawing, colliders and the navigation mesh all read the same data.
// Triangles wind counter-clockwise seen from outside (from the side the normal points to).

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;          // one per position
    std::vector<Vec2> uvs;              // one per position
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

enum class Axis : int { X = 0, Y = 1, Z = 2 };
ENUM_NAMES(Axis, X, Y, Z);

namespace mesh {

MeshData box(Vec3 size);                          // centred on the origin
MeshData sphere(float radius, int segments = 16); // segments round the equator
MeshData capsule(float radius, float height, Axis axis = Axis::Y, int segments = 12); // height end to end
MeshData cylinder(float radius, float height, Axis axis = Axis::Y, int segments = 16);
MeshData plane(Vec2 size, int subdivisions = 1); // in XZ, facing up
// A custom mesh from positions and triangle corners; normals are computed flat per triangle.
// Corners that name no position are dropped with their triangle.
MeshData custom(const std::vector<Vec3>& positions, const std::vector<int>& triangles);

} // namespace mesh

} // namespace engine
