/*
 * Builds triangle meshes for primitive shapes and custom triangle lists, and finds their bounds.
 * The round shapes share one path: each lists a profile of rings from bottom to top, revolve turns
 * it about Y into vertices and triangles, and reorient then lays capsules and cylinders along the
 * asked axis. Boxes are made of separate quads, planes of a grid with shared vertices. Every
 * builder appends positions, normals and uvs in equal numbers, because one index reads all three.
 */
#include "engine/core/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Starts from the first position rather than from zero, so a mesh that lies wholly on one side of
// the origin gets its true corner. An empty mesh reports zero for both bounds.
Vec3 MeshData::boundsMin() const {
    if (positions.empty()) return Vec3(0);
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::min(m, p);
    return m;
}

Vec3 MeshData::boundsMax() const {
    if (positions.empty()) return Vec3(0);
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::max(m, p);
    return m;
}

namespace mesh {

namespace {

// The corners must run counter-clockwise seen from the side the normal points to; the quad is
// split along a-c. Its four vertices are its own, which keeps the edges between quads hard.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), 4, normal);
    m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Maps a shape built along Y onto the asked axis (a rotation of coordinates, keeping winding).
Vec3 toAxis(Vec3 v, Axis axis) {
    // Each case sends +Y to the asked axis: for X, (0, 1, 0) becomes (1, 0, 0). The minus sign
    // makes it a rotation; without it the map would mirror the shape and turn its triangles inside
    // out.
    switch (axis) {
    case Axis::X:
        return {v.y, -v.x, v.z};
    case Axis::Z:
        return {v.x, -v.z, v.y};
    case Axis::Y:
        break;
    }
    return v;
}

void reorient(MeshData& m, Axis axis) {
    if (axis == Axis::Y) return;
    for (Vec3& p : m.positions)
        p = toAxis(p, axis);
    for (Vec3& n : m.normals)
        n = toAxis(n, axis);
}

// Rings of a surface of revolution about Y: (radius, y, normal) per ring, `segments` round.
struct RingPoint {
    float radius, y;
    Vec3 normal; // in the XY plane, turned round Y with the ring
};

// The profile must run from low to high y, with at least two rings; the reverse order would make
// the triangles face inward. Neighbouring rings are joined by a band, and v follows the ring's
// index, not its height.
MeshData revolve(const std::vector<RingPoint>& profile, int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    for (std::size_t r = 0; r < profile.size(); ++r) {
        // Runs one step past the last segment: the first and last columns share a place but need u
        // = 0 and u = 1.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            float cs = std::cos(a), sn = std::sin(a);
            const RingPoint& p = profile[r];
            // The cosine of a float quarter turn is about 4e-8, not 0. For a sphere of radius 0.5
            // that leaves a ring of about 2e-8, under the limit of 5e-7, so it snaps to 0 and its
            // triangles collapse fully.
            float radius = std::abs(p.radius) < 1e-6f * std::abs(p.y) ? 0.0f : p.radius; // poles meet exactly
            m.positions.emplace_back(radius * sn, p.y, radius * cs);
            m.normals.emplace_back(p.normal.x * sn, p.normal.y, p.normal.x * cs);
            m.uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                               static_cast<float>(r) / static_cast<float>(profile.size() - 1));
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 3 segments a row holds 4 vertices, so r = 1, s = 2 gives a = 6, b = 7, c = 10,
            // d = 11.
            std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c});
            m.indices.insert(m.indices.end(), {b, d, c});
        }
    // Triangles that collapsed onto a pole have no area; drop them.
    std::vector<std::uint32_t> kept;
    // The cross product's length is twice the area. This also removes the bands between rings that
    // coincide, such as the doubled rims of a cylinder; the vertices stay.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 p0 = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]],
             p2 = m.positions[m.indices[i + 2]];
        if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-10f)
            kept.insert(kept.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
    m.indices = std::move(kept);
    return m;
}

void hemisphere(std::vector<RingPoint>& profile, float radius, float centreY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // Bottom cap from the south pole to the equator, top cap from the equator to the north pole.
        float phi = top ? t * math::Pi / 2 : -math::Pi / 2 + t * math::Pi / 2;
        Vec3 n(std::cos(phi), std::sin(phi), 0);
        profile.push_back({radius * n.x, centreY + radius * n.y, n});
    }
}

} // namespace

MeshData box(Vec3 size) {
    MeshData m;
    Vec3 h = size * 0.5f;
    addQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    addQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    addQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    addQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    addQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    addQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    return m;
}

MeshData sphere(float radius, int segments) {
    std::vector<RingPoint> profile;
    int rings = std::max(segments / 2, 2);
    for (int i = 0; i <= rings; ++i) {
        float phi = -math::Pi / 2 + math::Pi * static_cast<float>(i) / static_cast<float>(rings);
        Vec3 n(std::cos(phi), std::sin(phi), 0);
        profile.push_back({radius * n.x, radius * n.y, n});
    }
    return revolve(profile, segments);
}

MeshData capsule(float radius, float height, Axis axis, int segments) {
    // Half the straight part: height 3 and radius 0.5 give 1, and the caps add 0.5 at each end. A
    // height below the diameter gives 0, so the result is a sphere of that radius.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<RingPoint> profile;
    int rings = std::max(segments / 4, 2);
    // Bottom before top keeps the profile rising. No ring is added for the side: the band between
    // the two equators forms it.
    hemisphere(profile, radius, -half, false, rings);
    hemisphere(profile, radius, half, true, rings);
    MeshData m = revolve(profile, segments);
    reorient(m, axis);
    return m;
}

MeshData cylinder(float radius, float height, Axis axis, int segments) {
    float h = height * 0.5f;
    // Separate rings at the rims give the caps and the side their own normals.
    std::vector<RingPoint> profile = {
        {0, -h, {0, -1, 0}},    {radius, -h, {0, -1, 0}}, {radius, -h, {1, 0, 0}},
        {radius, h, {1, 0, 0}}, {radius, h, {0, 1, 0}},   {0, h, {0, 1, 0}},
    };
    // Six rings make five bands, two of them without area. At 16 segments the caps keep 16
    // triangles each and the side 32, 64 in all.
    MeshData m = revolve(profile, segments);
    reorient(m, axis);
    return m;
}

MeshData plane(Vec2 size, int subdivisions) {
    MeshData m;
    int n = std::max(subdivisions, 1);
    auto row = static_cast<std::uint32_t>(n + 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(n),
                  v = static_cast<float>(z) / static_cast<float>(n);
            m.positions.emplace_back((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y);
            m.normals.emplace_back(0, 1, 0);
            m.uvs.emplace_back(u, v);
        }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(n); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(n); ++x) {
            // Going a, c, b steps along +Z and then +X, which makes the face point to +Y.
            std::uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

MeshData custom(const std::vector<Vec3>& positions, const std::vector<int>& triangles) {
    MeshData m;
    auto count = static_cast<int>(positions.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Negative corners must be caught before the casts below, which would turn them into huge
        // indices.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        Vec3 p0 = positions[static_cast<std::size_t>(a)], p1 = positions[static_cast<std::size_t>(b)],
             p2 = positions[static_cast<std::size_t>(c)];
        Vec3 n = math::normalizedOrZero(glm::cross(p1 - p0, p2 - p0));
        // Corners are copied for each triangle, even shared ones, since a flat normal belongs to
        // one face only.
        auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {p0, p1, p2});
        m.normals.insert(m.normals.end(), 3, n);
        m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

} // namespace mesh

} // namespace engine
