/*
 * Checks the generated meshes by geometry rather than by stored vertex lists. One parameterised
 * test runs over a table of closed shapes and looks at facing, normals and bounds. A plain test
 * covers the plane and custom meshes, which the table's test can't take: their triangles may pass
 * through the origin, where the outward check has no meaning.
 */
#include "engine/core/mesh_data.h"

#include <gtest/gtest.h>

#include <functional>

using engine::MeshData;
using engine::Vec3;
namespace mesh = engine::mesh;

namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    Vec3 min, max;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is convex around the origin: each triangle must face away from it, and the
// normals stored at its corners must agree with the way it faces.
TEST_P(Shapes, TrianglesFaceOutwardAndFitTheirBounds) {
    MeshData m = GetParam().make();
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        Vec3 facing = glm::cross(b - a, c - a);
        Vec3 centre = (a + b + c) / 3.0f;
        // The cross product points to the side from which the corners run counter-clockwise, and
        // the centroid points away from the origin. A positive dot product means the triangle
        // faces outward; the strict test also fails a triangle without area.
        EXPECT_GT(glm::dot(facing, centre), 0) << "triangle " << i / 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(facing, m.normals[m.indices[i + k]]), 0) << "triangle " << i / 3;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.boundsMin()[k], GetParam().min[k], 1e-4f);
        EXPECT_NEAR(m.boundsMax()[k], GetParam().max[k], 1e-4f);
    }
}

// Round shapes here need segment counts divisible by 4. Only then do vertices fall on both cross
// axes, at 0, 90, 180 and 270 degrees, and reach the full radius the bounds expect.
const ShapeCase shapes[] = {
    {"Box",
     [] {
         return mesh::box({2, 4, 6});
     },
     {-1, -2, -3},
     {1, 2, 3}},
    {"Sphere", [] { return mesh::sphere(0.5f, 12); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"CapsuleUp",
     [] { return mesh::capsule(0.5f, 3, engine::Axis::Y); },
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f}},
    {"CapsuleAlongX",
     [] { return mesh::capsule(0.5f, 3, engine::Axis::X); },
     {-1.5f, -0.5f, -0.5f},
     {1.5f, 0.5f, 0.5f}},
    {"CylinderAlongZ", [] { return mesh::cylinder(1, 2, engine::Axis::Z, 8); }, {-1, -1, -1}, {1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Primitive, Shapes, ::testing::ValuesIn(shapes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MeshData, PlaneFacesUpAndCustomMeshesDropBadCorners) {
    MeshData plane = mesh::plane({10, 4}, 3);
    // 3 x 3 cells of two triangles each.
    EXPECT_EQ(plane.triangleCount(), 18u);
    for (std::size_t i = 0; i < plane.indices.size(); i += 3) {
        Vec3 a = plane.positions[plane.indices[i]], b = plane.positions[plane.indices[i + 1]],
             c = plane.positions[plane.indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
    EXPECT_FLOAT_EQ(plane.boundsMax().x, 5);

    // Corners 0, 2, 1 go along +Z and then +X, so the one triangle kept faces +Y.
    MeshData custom = mesh::custom({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 7, 0, 1});
    ASSERT_EQ(custom.triangleCount(), 1u); // the second names a missing corner, the third is cut short
    EXPECT_NEAR(custom.normals[0].y, 1, 1e-6f);
}

} // namespace
