/*
 * Answers questions about one built Detour mesh: the nearest point, whether two polygons are
 * joined, the corners of a walk and its length. The constructor takes over the mesh, readies the
 * query object and then flood-fills the polygons with island numbers. Those numbers let
 * connected() compare two integers, and walk() asks it first so that an unreachable pair costs no
 * path search. World points become spots through nearest(), and the polygon in a spot is what the
 * other queries start from. The islands are worked out once, so they hold only while the mesh's
 * links stay as they were.
 */
#include "engine/nav/internal/nav_mesh.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {

constexpr int SearchNodes = 4096; // nodes one path search may open
// A route through more polygons than this is cut short, so its last polygon is not the target and
// walk() returns empty.
constexpr int MaxWalkPolygons = 1024;
constexpr int MaxWalkCorners = 512;

// The polygon whose closest point to a centre is nearest in a straight line; the library's own
// nearest-polygon search prefers polygons straight below, which is not what a radius means.
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vec3 centre) : query_(query), centre_(centre) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &centre_.x, closest, nullptr))) continue;
            Vec3 p(closest[0], closest[1], closest[2]);
            Vec3 d = p - centre_;
            float squared = glm::dot(d, d);
            // Strictly less, so on a tie the polygon seen first stays.
            if (squared < bestSquared) {
                bestSquared = squared;
                best = {refs[i], p};
            }
        }
    }

    NavSpot best;
    float bestSquared = FLT_MAX;

private:
    const dtNavMeshQuery& query_;
    Vec3 centre_;
};

} // namespace

NavMesh::NavMesh(dtNavMesh* mesh) : mesh_(mesh), query_(dtAllocNavMeshQuery()) {
    query_->init(mesh_.get(), SearchNodes);
    // Reads the tile through mesh_, which the initialiser list has already set.
    findIslands();
}

NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Flood fill over the polygon links. With links 0-1 and 2-3 the first pass marks 0 and 1 as island
// 0, the scan skips 1, and the pass from 2 marks 2 and 3 as island 1. -1 means not visited yet.
void NavMesh::findIslands() {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    const int count = polygonCount();
    islands_.assign(static_cast<std::size_t>(count), -1);
    std::vector<int> open;
    int next = 0;
    for (int start = 0; start < count; ++start) {
        if (islands_[static_cast<std::size_t>(start)] >= 0) continue;
        islands_[static_cast<std::size_t>(start)] = next;
        open.assign(1, start);
        while (!open.empty()) {
            const dtPoly& poly = tile->polys[open.back()];
            open.pop_back();
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                unsigned int salt, tileIndex, polyIndex;
                mesh_->decodePolyId(tile->links[l].ref, salt, tileIndex, polyIndex);
                int& mark = islands_[polyIndex];
                if (mark >= 0) continue;
                // Marked when pushed, not when popped, so a polygon with several marked neighbours
                // enters the stack once.
                mark = next;
                open.push_back(static_cast<int>(polyIndex));
            }
        }
        ++next;
    }
}

int NavMesh::island(dtPolyRef polygon) const {
    unsigned int salt, tileIndex, polyIndex;
    mesh_->decodePolyId(polygon, salt, tileIndex, polyIndex);
    return polyIndex < islands_.size() ? islands_[polyIndex] : -1;
}

std::optional<NavSpot> NavMesh::nearest(Vec3 point, float maxDistance) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon search(*query_, point);
    // This searches a cube, whose corners lie farther off than maxDistance. With maxDistance 2, a
    // point offset by (2, 2, 0) is in the cube but its squared distance is 8, above 4, so the
    // check below turns it down.
    query_->queryPolygons(&point.x, extents, &filter_, &search);
    if (search.best.polygon == 0 || search.bestSquared > maxDistance * maxDistance) return std::nullopt;
    return search.best;
}

bool NavMesh::connected(dtPolyRef a, dtPolyRef b) const {
    int ia = island(a);
    // Two polygons without an island would both give -1 and compare equal, hence the test on ia.
    return ia >= 0 && ia == island(b);
}

std::vector<Vec3> NavMesh::walk(const NavSpot& from, const NavSpot& to) const {
    if (!connected(from.polygon, to.polygon)) return {};
    std::vector<dtPolyRef> polygons(MaxWalkPolygons);
    int count = 0;
    dtStatus found = query_->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &filter_,
                                      polygons.data(), &count, MaxWalkPolygons);
    // When the search can't reach the target, findPath still succeeds with a route to the nearest
    // polygon it found. Comparing the last polygon tells such a partial route from a full one.
    if (dtStatusFailed(found) || count == 0 || polygons[static_cast<std::size_t>(count - 1)] != to.polygon)
        return {};
    std::vector<float> corners(MaxWalkCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.position.x, &to.position.x, polygons.data(), count,
                                                corners.data(), nullptr, nullptr, &cornerCount,
                                                MaxWalkCorners)))
        return {};
    std::vector<Vec3> walk;
    walk.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        walk.emplace_back(c[0], c[1], c[2]);
    }
    return walk;
}

// Sums the legs between the corners of the pulled-straight path. No polygons give 0; if the
// corners can't be worked out, the straight distance stands in.
float NavMesh::walkLength(Vec3 from, Vec3 to, const dtPolyRef* polygons, int count) const {
    if (count <= 0) return 0;
    std::vector<float> corners(MaxWalkCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polygons, count, corners.data(), nullptr,
                                                nullptr, &cornerCount, MaxWalkCorners)))
        return math::distance(from, to);
    float length = 0;
    Vec3 at = from;
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        Vec3 corner(c[0], c[1], c[2]);
        length += math::distance(at, corner);
        at = corner;
    }
    return length + math::distance(at, to); // the gap left when the polygons stop short of `to`
}

} // namespace engine
