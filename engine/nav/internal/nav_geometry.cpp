/*
 * Collects the scene's walkable and blocking shapes in world space as input for building a
 * navigation mesh. gatherNavGeometry goes through the enabled NavSurface components and turns an
 * upright box into a block, a footprint with a bottom and a top, and other meshes into triangles.
 * When all are in, bound computes the box around both kinds, so it must run last.
 */
#include "engine/nav/internal/nav_geometry.h"

#include "engine/core/engine.h"
#include "engine/core/mesh_shape.h"
#include "engine/nav/nav_surface.h"

#include <cmath>

namespace engine {

namespace {

void add(NavGeometry& g, const MeshData& mesh, const Mat4& toWorld) {
    // Indices count from 0 within a mesh, so they are shifted by the vertices already gathered:
    // after a mesh of 8 vertices, the next one's index 0 becomes 8.
    const int base = g.vertexCount();
    for (const Vec3& p : mesh.positions) {
        Vec3 w = Vec3(toWorld * Vec4(p, 1));
        g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(Mat4(toWorld)) < 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = base + static_cast<int>(mesh.indices[i]);
        int b = base + static_cast<int>(mesh.indices[i + 1]);
        int c = base + static_cast<int>(mesh.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        g.triangles.insert(g.triangles.end(), {a, b, c});
    }
}

// A box whose transform keeps its sides vertical and its top and bottom level becomes a block;
// false for a tilted one, which is left to its triangles.
bool addBlock(NavGeometry& g, const MeshData& mesh, const Mat4& toWorld) {
    if (mesh.positions.empty()) return false;
    // The first three columns are where the box's own axes end up in the world. Turning about the
    // vertical axis passes the test below; leaning does not.
    const Vec3 across = Vec3(toWorld[0]), up = Vec3(toWorld[1]), along = Vec3(toWorld[2]);
    // Grows with the box's scale: axes of length 2, 3 and 5 allow a deviation of 0.0001.
    const float tolerance = 1e-5f * (glm::length(across) + glm::length(up) + glm::length(along));
    if (std::abs(across.y) > tolerance || std::abs(along.y) > tolerance || std::abs(up.x) > tolerance ||
        std::abs(up.z) > tolerance)
        return false;
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    // The corners go round the rectangle in order. The bottom ones are enough, because the top
    // lies straight above them.
    const Vec3 local[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
    NavBlock block;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = Vec3(toWorld * Vec4(local[i], 1));
        block.footprint[static_cast<std::size_t>(i)] = Vec2(w.x, w.z);
    }
    // A negative vertical scale puts the local low side on top, hence the sorting below.
    const float y0 = Vec3(toWorld * Vec4(lo, 1)).y, y1 = Vec3(toWorld * Vec4(hi, 1)).y;
    block.bottom = std::min(y0, y1);
    block.top = std::max(y0, y1);
    g.blocks.push_back(block);
    return true;
}

void bound(NavGeometry& g) {
    // The first point sets both limits, so no made-up starting value can widen the box. Without
    // points the limits stay as they were.
    bool first = true;
    auto include = [&](Vec3 p) {
        g.min = first ? p : glm::min(g.min, p);
        g.max = first ? p : glm::max(g.max, p);
        first = false;
    };
    for (std::size_t i = 0; i + 2 < g.vertices.size(); i += 3)
        include({g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]});
    for (const NavBlock& b : g.blocks)
        for (Vec2 corner : b.footprint) {
            // A footprint's second coordinate is the world's z.
            include({corner.x, b.bottom, corner.y});
            include({corner.x, b.top, corner.y});
        }
}

} // namespace

NavGeometry gatherNavGeometry(const Engine& e) {
    NavGeometry g;
    for (NavSurface* surface : e.findComponents<NavSurface>()) {
        if (!surface->enabled() || surface->isDestroying()) continue;
        const MeshShape* shape = surface->getComponent<MeshShape>();
        if (!shape) {
            log().fail("object '{}': NavSurface without a MeshShape is left out of the navigation mesh",
                       surface->object().name());
            continue;
        }
        const Mat4& toWorld = surface->transform().localToWorld();
        // addBlock stores nothing when it returns false, so a tilted box goes on to its triangles
        // without being counted twice.
        if (shape->shape == "box" && addBlock(g, shape->mesh(), toWorld)) continue;
        add(g, shape->mesh(), toWorld);
    }
    bound(g);
    return g;
}

} // namespace engine
