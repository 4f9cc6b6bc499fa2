#include "engine/nav/internal/nav_mesh_build.h"

#include "engine/core/log.h"
#include "engine/nav/internal/nav_rasterize.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Grid columns one build may use, which bounds its memory on a phone (some tens of megabytes); a
// 300 by 300 unit block at the default grain takes about a million.
constexpr double MaxGridCells = 2048.0 * 2048.0;
constexpr unsigned short WalkableFlag = 1; // every walkable polygon; queries include only flagged ones

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps agents one cell clear of walls and drops. The library's erosion measures every span's
// distance to the nearest edge and then drops those nearer than the radius; at one cell that is the
// edge spans alone, found in one pass.
void erodeOneCell(rcCompactHeightfield& chf) {
    std::vector<std::size_t> edge;
    for (int y = 0; y < chf.height; ++y)
        for (int x = 0; x < chf.width; ++x) {
            const rcCompactCell& cell = chf.cells[x + y * chf.width];
            for (unsigned int i = cell.index, end = cell.index + cell.count; i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                const rcCompactSpan& s = chf.spans[i];
                int open = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    if (rcGetCon(s, dir) == RC_NOT_CONNECTED) break;
                    const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
                    if (chf.areas[chf.cells[nx + ny * chf.width].index + rcGetCon(s, dir)] == RC_NULL_AREA)
                        break;
                    ++open;
                }
                if (open != 4) edge.push_back(i);
            }
        }
    for (std::size_t i : edge)
        chf.areas[i] = RC_NULL_AREA;
}

rcConfig configFor(const NavGeometry& g, const NavBuildSettings& s, std::string_view where) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    const float margin = s.agentRadius + s.cellSize; // a little room round the edge so its erosion is even
    c.bmin[0] = g.min.x - margin;
    // Ground is taken to the top of the grid cell it falls in. Starting the grid just under one
    // cell below the lowest ground puts that ground, and any floor a whole number of cells above
    // it, at the top of a cell: the mesh lies on it instead of up to a cell above it.
    c.bmin[1] = g.min.y - s.cellHeight * 0.99f;
    c.bmin[2] = g.min.z - margin;
    c.bmax[0] = g.max.x + margin;
    c.bmax[1] = g.max.y + s.agentHeight;
    c.bmax[2] = g.max.z + margin;
    const double cells = static_cast<double>(c.bmax[0] - c.bmin[0]) * (c.bmax[2] - c.bmin[2]) / (c.cs * c.cs);
    if (cells > MaxGridCells) {
        float coarser = c.cs * static_cast<float>(std::sqrt(cells / MaxGridCells)) * 1.01f;
        log().fail("{}: a navigation cell size of {} makes too fine a grid for this level; using {}", where,
                   c.cs, coarser);
        c.cs = coarser;
    }
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / c.ch)));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 / c.cs); // long edges are split so steering sees the corners
    c.maxSimplificationError = 1.3f;            // cells an outline may stray from the voxels
    c.minRegionArea = 8 * 8;                    // cells: specks smaller than this are dropped
    c.mergeRegionArea = 20 * 20;                // cells: regions smaller than this merge into a neighbour
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = 6 * c.cs;
    c.detailSampleMaxError = 1 * c.ch;
    return c;
}

} // namespace

std::unique_ptr<NavMesh> buildNavMesh(const NavGeometry& g, const NavBuildSettings& s,
                                      std::string_view where) {
    if (g.empty()) return nullptr;
    const rcConfig c = configFor(g, s, where);
    rcContext context(false);
    auto fail = [&](const char* step) -> std::unique_ptr<NavMesh> {
        log().fail("{}: the navigation mesh could not be built ({}); agents will stand still", where, step);
        return nullptr;
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return fail("out of memory for the voxel grid");
    const NavSampling sampled = rasterize(context, g, c.walkableSlopeAngle, c.walkableClimb, *solid);
    if (!sampled.done) return fail("sampling the geometry");
    // Kerbs and steps stay walkable, ledge tops and spans without headroom do not.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *open))
        return fail("out of memory for the walkable grid");
    solid.reset();
    if (c.walkableRadius == 1)
        erodeOneCell(*open);
    else if (!rcErodeWalkableArea(&context, c.walkableRadius, *open))
        return fail("keeping clear of walls");
    // Sweeping the grid row by row needs no distance field and costs a tenth of growing regions out
    // from the middles of open ground; its pieces are thinner, but paths are pulled straight across them.
    if (!rcBuildRegionsMonotone(&context, *open, 0, c.minRegionArea, c.mergeRegionArea))
        return fail("finding regions");

    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *open, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return fail("tracing outlines");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polys))
        return fail("making polygons");
    if (polys->npolys == 0) return nullptr;
    // On level ground the polygons' corners already carry the heights, and without height detail the
    // mesh is given each polygon cut into triangles; only sloped ground needs heights sampled inside.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
    if (sampled.sloped) {
        detail.reset(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *open, c.detailSampleDist,
                                              c.detailSampleMaxError, *detail))
            return fail("fitting heights");
    }
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    if (detail) {
        p.detailMeshes = detail->meshes;
        p.detailVerts = detail->verts;
        p.detailVertsCount = detail->nverts;
        p.detailTris = detail->tris;
        p.detailTriCount = detail->ntris;
    }
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
        return fail("too many corners for one piece; a larger cellSize helps");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("out of memory for the mesh");
    }
    return std::make_unique<NavMesh>(mesh);
}

} // namespace engine
