#pragma once
// Private to engine/nav: the one place besides the builder and the crowd that sees the library.
// A built navigation mesh and the queries on it: nearest points, walks, and which parts of the
// mesh are joined to which.

#include "engine/core/math.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// A point on the mesh and the polygon it lies on.
struct NavSpot {
    dtPolyRef polygon = 0;
    Vec3 position{0, 0, 0};
};

class NavMesh {
public:
    // Takes a mesh made of one tile; empty meshes are not made.
    explicit NavMesh(dtNavMesh* mesh);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& detour() { return *mesh_; }
    const dtMeshTile* tile() const {
        return static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    } // the one tile
    const dtQueryFilter& filter() const { return filter_; }
    int polygonCount() const;

    // The mesh point nearest to `point` (straight-line distance), at most `maxDistance` away.
    std::optional<NavSpot> nearest(Vec3 point, float maxDistance) const;
    // True when a walk leads from one polygon to the other.
    bool connected(dtPolyRef a, dtPolyRef b) const;
    // The corners of the shortest walk between two spots, both included; empty without one.
    std::vector<Vec3> walk(const NavSpot& from, const NavSpot& to) const;
    // The length of the straight walk from `from` through the given polygons, in order, to `to`.
    float walkLength(Vec3 from, Vec3 to, const dtPolyRef* polygons, int count) const;

private:
    void findIslands();
    int island(dtPolyRef polygon) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_; // searches keep their state in it
    dtQueryFilter filter_;
    std::vector<int> islands_; // per polygon of the tile: which joined-up part of the mesh it is in
};

} // namespace engine
