#include "engine/nav/internal/nav_geometry.h"

#include "engine/core/engine.h"
#include "engine/core/mesh_shape.h"
#include "engine/nav/nav_surface.h"

namespace engine {

namespace {

void add(NavGeometry& g, const MeshData& mesh, const Mat4& toWorld) {
    const int base = g.vertexCount();
    for (const Vec3& p : mesh.positions) {
        Vec3 w = Vec3(toWorld * Vec4(p, 1));
        g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
        bool first = g.vertices.size() == 3;
        g.min = first ? w : glm::min(g.min, w);
        g.max = first ? w : glm::max(g.max, w);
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
        add(g, shape->mesh(), surface->transform().localToWorld());
    }
    return g;
}

} // namespace engine
