#pragma once
// GPU copies of the meshes objects are drawn with (private to the renderer). Shapes that differ
// only by size share one unit mesh and carry the size in their instance matrix, so a street of
// boxes of every size is one mesh and one batch. Round shapes also get coarser copies with fewer
// segments, for when they show small (level_of_detail.h).

#include "engine/core/math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace engine {

class MeshShape;
struct MeshData;

// What each drawn copy of a mesh carries, as the mesh shaders read it.
struct InstanceData {
    Mat4 model{1.0f};
    Vec4 color{1, 1, 1, 1};
    // Picture repeats per local unit: across along x, up along y, across along z, up along z (level
    // faces take the picture's up along z). All zero: the picture does not tile.
    Vec4 tile{0, 0, 0, 0};
};

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    Vec3 boundsCentre{0, 0, 0}; // local, world units
    Vec3 boundsMin{0, 0, 0};    // local: where tiled pictures start
    float boundsRadius = 0;
    int id = 0; // batches sort by it
    // Round shapes: the same shape with half the segments, null at the fewest; how far the outline
    // falls inside the true curve at the most, as a fraction of the curve's radius; that radius,
    // local; and the axis the sides turn about (-1: they curve every way, or the mesh is not round).
    const GpuMesh* coarser = nullptr;
    float sag = 0;
    float roundRadius = 0;
    int roundAxis = -1;

    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();
};

class GeometryCache {
public:
    // The mesh to draw a shape with, and the scale to apply in front of the object's matrix.
    struct Use {
        const GpuMesh* mesh = nullptr;
        Vec3 scale{1, 1, 1};
    };
    // Builds the GPU mesh the first time a shape of its kind is seen; needs the GL context.
    Use lookup(const MeshShape& shape);
    // Binds the per-instance attributes (model matrix, colour, tiling) of `mesh` to the instance buffer
    // bound as GL_ARRAY_BUFFER, starting at `byteOffset`.
    static void bindInstances(const GpuMesh& mesh, std::size_t byteOffset);
    std::size_t size() const { return meshes_.size(); }

private:
    // shape kind, canonical size, axis, segments, content hash of a custom mesh
    using Key = std::tuple<int, float, float, float, int, int, std::uint64_t>;
    GpuMesh* upload(const Key& key, const MeshData& data);
    // The round mesh of `key` with `segments` and its coarser copies down to `fewest` segments.
    const GpuMesh* round(Key key, int segments, int fewest);

    std::map<Key, std::unique_ptr<GpuMesh>> meshes_;
};

} // namespace engine
