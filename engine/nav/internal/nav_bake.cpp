/*
 * Saves a built navigation mesh to a file and loads it back if it still fits the scene. navBakeKey
 * hashes the inputs of the build; writeNavBake stores that key in a header in front of Detour's
 * tile data, and readNavBake compares it with the key the caller works out now. Reading goes from
 * cheap checks to costly ones: header, key, size, checksum, layout, and last the library itself. A
 * different key gives Stale, other failures give Damaged.
 */
#include "engine/nav/internal/nav_bake.h"

#include "engine/core/hasher.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Eight characters with no terminating zero, so it is copied and compared by size and not as a
// string.
constexpr char Mark[8] = {'S', 'N', 'V', 'M', 'E', 'S', 'H', '1'};
// Raised whenever the builder or this layout changes what a bake holds.
constexpr std::uint32_t Format = 1;

// Written and read as raw bytes, so the order and types of the fields are the file format.
// Changing them calls for a new Format.
struct Header {
    char mark[8];
    std::uint32_t format;
    std::uint32_t polyRefSize;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

// Positions count to a ten-thousandth of a unit.
void addReal(Hasher& h, float f) {
    // Rounding to whole steps hides tiny differences: 1.00004 and 1.0 both hash as 10000, while
    // 1.0002 hashes as 10002.
    h.value(std::llround(static_cast<double>(f) * 10000.0));
}

std::uint64_t checksumOf(const unsigned char* data, std::size_t size) {
    Hasher h;
    h.bytes(data, size);
    return h.result();
}

// The size the library's layout gives the counts in the mesh's own header.
std::size_t laidOutSize(const dtMeshHeader& h) {
    // A negative count would turn into a huge size when made unsigned, so it counts as 0.
    auto count = [](int n) { return static_cast<std::size_t>(n < 0 ? 0 : n); };
    auto aligned = [](std::size_t n) { return static_cast<std::size_t>(dtAlign4(static_cast<int>(n))); };
    return aligned(sizeof(dtMeshHeader)) + aligned(sizeof(float) * 3 * count(h.vertCount)) +
           aligned(sizeof(dtPoly) * count(h.polyCount)) + aligned(sizeof(dtLink) * count(h.maxLinkCount)) +
           aligned(sizeof(dtPolyDetail) * count(h.detailMeshCount)) +
           aligned(sizeof(float) * 3 * count(h.detailVertCount)) + aligned(4 * count(h.detailTriCount)) +
           aligned(sizeof(dtBVNode) * count(h.bvNodeCount)) +
           aligned(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
}

} // namespace

std::uint64_t navBakeKey(const NavGeometry& g, const NavBuildSettings& s) {
    Hasher h;
    h.value(static_cast<std::int64_t>(Format));
    for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
        addReal(h, f);
    // The length goes in ahead of the list's contents, so that values moving from the end of one
    // list to the start of the next still change the key.
    h.value(static_cast<std::int64_t>(g.vertices.size()));
    for (float f : g.vertices)
        addReal(h, f);
    h.value(static_cast<std::int64_t>(g.triangles.size()));
    for (int i : g.triangles)
        h.value(static_cast<std::int64_t>(i));
    h.value(static_cast<std::int64_t>(g.blocks.size()));
    for (const NavBlock& b : g.blocks) {
        for (Vec2 corner : b.footprint) {
            addReal(h, corner.x);
            addReal(h, corner.y);
        }
        addReal(h, b.bottom);
        addReal(h, b.top);
    }
    return h.result();
}

bool writeNavBake(const std::filesystem::path& file, std::uint64_t key, const NavMesh& mesh,
                  std::string& error) {
    const dtMeshTile* tile = mesh.tile();
    if (!tile || !tile->data) {
        error = "the mesh holds no data";
        return false;
    }
    const auto size = static_cast<std::size_t>(tile->dataSize);
    Header header{};
    std::memcpy(header.mark, Mark, sizeof Mark);
    header.format = Format;
    // Detour can be built with 32-bit or 64-bit polygon references, and the mesh data differs
    // between the two.
    header.polyRefSize = sizeof(dtPolyRef);
    header.key = key;
    header.size = size;
    header.checksum = checksumOf(tile->data, size);
    std::error_code ec;
    // An error here is not looked at: without the directory the file below fails to open, and
    // rename sets ec anew.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and then moved over the old one, so that no reader meets half a file.
    const std::filesystem::path part = file.string() + ".part";
    {
        // The stream lives in its own block so that the file is closed before it is renamed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tile->data), static_cast<std::streamsize>(size));
        if (!out) {
            error = "cannot write " + part.string();
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) error = "cannot replace " + file.string() + ": " + ec.message();
    return !ec;
}

NavBakeRead readNavBake(const std::filesystem::path& file, std::uint64_t key) {
    NavBakeRead result;
    // Moves the result out, so a caller must return at once and not touch result again.
    auto damaged = [&](std::string problem) {
        result.outcome = NavBakeRead::Outcome::Damaged;
        result.problem = std::move(problem);
        return std::move(result);
    };
    std::ifstream in(file, std::ios::binary);
    Header header{};
    // A file that could not be opened fails this read as well, so a missing bake also comes back
    // as Damaged.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return damaged("shorter than its header");
    if (std::memcmp(header.mark, Mark, sizeof Mark) != 0) return damaged("not a baked navigation mesh");
    // Comes before the mesh is read, so an outdated bake costs no more than its header.
    if (header.format != Format || header.polyRefSize != sizeof(dtPolyRef) || header.key != key) {
        result.outcome = NavBakeRead::Outcome::Stale;
        return result;
    }
    // The upper limit of 1 GiB bounds the allocation and keeps the size within the int that init
    // takes.
    if (header.size < sizeof(dtMeshHeader) || header.size > (std::uint64_t{1} << 30))
        return damaged("a mesh size of " + std::to_string(header.size) + " bytes");
    const auto size = static_cast<std::size_t>(header.size);
    // Allocated with Detour's own allocator because the mesh will later free it with dtFree. Until
    // then owned frees it on the early returns.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return damaged("no memory for " + std::to_string(size) + " bytes");
    std::unique_ptr<unsigned char, void (*)(void*)> owned(data, dtFree);
    if (!in.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(size)))
        return damaged("cut short: " + std::to_string(in.gcount()) + " of " + std::to_string(size) +
                       " bytes");
    // The mesh must end exactly where the file does.
    if (in.peek() != std::char_traits<char>::eof()) return damaged("longer than its mesh");
    if (checksumOf(data, size) != header.checksum) return damaged("its checksum does not match");
    dtMeshHeader mesh{};
    std::memcpy(&mesh, data, sizeof mesh);
    // The checksum shows that the bytes are those that were written; this compares the counts in
    // the mesh's header with the size they should add up to, since the library finds its arrays
    // from those counts.
    if (mesh.magic != DT_NAVMESH_MAGIC || mesh.version != DT_NAVMESH_VERSION || laidOutSize(mesh) != size)
        return damaged("its mesh is not laid out as this build lays meshes out");

    dtNavMesh* detour = dtAllocNavMesh();
    if (!detour) return damaged("no memory for the mesh");
    // With DT_TILE_FREE_DATA the mesh takes over the data once init succeeds. If it fails, owned
    // still holds the data and frees it on return, so release must come after this check.
    if (dtStatusFailed(detour->init(data, static_cast<int>(size), DT_TILE_FREE_DATA))) {
        dtFreeNavMesh(detour);
        return damaged("the library refused its mesh");
    }
    owned.release(); // the mesh frees its data now
    result.outcome = NavBakeRead::Outcome::Loaded;
    result.mesh = std::make_unique<NavMesh>(detour);
    return result;
}

} // namespace engine
