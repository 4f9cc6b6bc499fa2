#include "engine/nav/internal/nav_rasterize.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// Cells: a surface overlapping a column by less than this at the column's edge leaves it out, so a
// floor edge that lies on a cell boundary does not spill into the next column through rounding.
constexpr float Sliver = 1e-3f;
// Cells: a triangle whose corners differ in height by less than this counts as level.
constexpr float LevelTolerance = 0.01f;

int floorCell(float v) {
    return static_cast<int>(std::floor(v + Sliver));
}

int lastCell(float v) {
    return static_cast<int>(std::ceil(v - Sliver)) - 1;
}

// Adds the span from `bottom` to `top` (world y) to every column the convex polygon `corners`
// (world x, z) overlaps with some area.
bool fill(rcContext& context, rcHeightfield& hf, const Vec2* corners, int n, float bottom, float top,
          unsigned char area, int mergeClimb) {
    const float ics = 1 / hf.cs, ich = 1 / hf.ch;
    const float depth = hf.bmax[1] - hf.bmin[1];
    const float low = bottom - hf.bmin[1], high = top - hf.bmin[1];
    if (high < 0 || low > depth) return true;
    const int smin =
        std::clamp(static_cast<int>(std::floor(std::max(low, 0.0f) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax =
        std::clamp(static_cast<int>(std::ceil(std::min(high, depth) * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
    float zmin = corners[0].y, zmax = corners[0].y;
    for (int i = 1; i < n; ++i) {
        zmin = std::min(zmin, corners[i].y);
        zmax = std::max(zmax, corners[i].y);
    }
    const int row0 = std::max(0, floorCell((zmin - hf.bmin[2]) * ics));
    const int row1 = std::min(hf.height - 1, lastCell((zmax - hf.bmin[2]) * ics));
    for (int row = row0; row <= row1; ++row) {
        // The x extent of the polygon within this row's strip: its corners inside the strip and
        // the points where its edges cross the strip's sides.
        const float z0 = hf.bmin[2] + static_cast<float>(row) * hf.cs, z1 = z0 + hf.cs;
        float xmin = FLT_MAX, xmax = -FLT_MAX;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = corners[j], b = corners[i];
            if (b.y >= z0 && b.y <= z1) {
                xmin = std::min(xmin, b.x);
                xmax = std::max(xmax, b.x);
            }
            for (float z : {z0, z1}) {
                if ((a.y < z) == (b.y < z)) continue;
                const float x = a.x + (b.x - a.x) * (z - a.y) / (b.y - a.y);
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
            }
        }
        if (!(xmax > xmin)) continue;
        const int col0 = std::max(0, floorCell((xmin - hf.bmin[0]) * ics));
        const int col1 = std::min(hf.width - 1, lastCell((xmax - hf.bmin[0]) * ics));
        for (int col = col0; col <= col1; ++col)
            if (!rcAddSpan(&context, hf, col, row, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), area, mergeClimb))
                return false;
    }
    return true;
}

} // namespace

NavSampling rasterize(rcContext& context, const NavGeometry& g, float maxSlope, int mergeClimb,
                      rcHeightfield& solid) {
    NavSampling result;
    const int count = g.triangleCount();
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    if (count > 0)
        rcMarkWalkableTriangles(&context, maxSlope, g.vertices.data(), g.vertexCount(), g.triangles.data(),
                                count, areas.data());
    std::vector<int> others;
    std::vector<unsigned char> otherAreas;
    const float level = LevelTolerance * solid.ch;
    for (int t = 0; t < count; ++t) {
        const int* corner = &g.triangles[static_cast<std::size_t>(t) * 3];
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<std::size_t>(corner[k]) * 3];
            p[k] = {v[0], v[1], v[2]};
        }
        const unsigned char area = areas[static_cast<std::size_t>(t)];
        const float low = std::min({p[0].y, p[1].y, p[2].y}), high = std::max({p[0].y, p[1].y, p[2].y});
        if (high - low < level) {
            const Vec2 footprint[3] = {{p[0].x, p[0].z}, {p[1].x, p[1].z}, {p[2].x, p[2].z}};
            if (!fill(context, solid, footprint, 3, low, high, area, mergeClimb)) return result;
            continue;
        }
        others.insert(others.end(), corner, corner + 3);
        otherAreas.push_back(area);
        result.sloped = result.sloped || area != RC_NULL_AREA;
    }
    for (const NavBlock& b : g.blocks)
        if (!fill(context, solid, b.footprint.data(), 4, b.bottom, b.top, RC_WALKABLE_AREA, mergeClimb))
            return result;
    if (!otherAreas.empty() &&
        !rcRasterizeTriangles(&context, g.vertices.data(), g.vertexCount(), others.data(), otherAreas.data(),
                              static_cast<int>(otherAreas.size()), solid, mergeClimb))
        return result;
    result.done = true;
    return result;
}

} // namespace engine
