#pragma once
// Everything drawable in one frame, and the batches a view draws it in (private to the
// renderer). Opaque objects batch by mesh and material kind, whatever their colour, near to far
// within a batch; transparent ones are ordered back to front and batch only with their neighbours
// in that order. Round shapes are drawn with as many segments as the view shows (DetailView), and
// each of their meshes is its own batch.

#include "engine/render/geometry_cache.h"
#include "engine/render/level_of_detail.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawItem {
    const GpuMesh* mesh = nullptr; // the finest
    unsigned texture = 0;
    bool lit = true;
    bool transparent = false;
    bool castShadows = true;
    int layer = 0;
    InstanceData instance;
    Vec3 centre{0, 0, 0}; // world bounding sphere
    float radius = 0;
    float roundRadius = 0; // world, of its curved sides
};

struct Batch {
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;
    bool lit = true;
    bool transparent = false;
    std::size_t first = 0; // into the instance list
    std::size_t count = 0;
};

class DrawList {
public:
    void clear() { items_.clear(); }
    void add(const DrawItem& item) { items_.push_back(item); }
    const std::vector<DrawItem>& items() const { return items_; }

    // The batches of the items `wanted(item)` keeps, opaque ones first; their instance data, in
    // batch order, replace `instances`. `eye` orders transparent items; `detail` picks round
    // shapes' meshes. Shadow batches (`depthOnly`) ignore materials and leave out transparent items.
    template <class Wanted>
    void batch(const Wanted& wanted, Vec3 eye, const DetailView& detail, bool depthOnly,
               std::vector<InstanceData>& instances, std::vector<Batch>& batches) {
        order_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const DrawItem& d = items_[i];
            if (depthOnly && (d.transparent || !d.castShadows)) continue;
            if (wanted(d)) consider(i, eye, detail, depthOnly);
        }
        gatherBatches(depthOnly, instances, batches);
    }

private:
    void consider(std::size_t index, Vec3 eye, const DetailView& detail, bool depthOnly);
    void gatherBatches(bool depthOnly, std::vector<InstanceData>& instances, std::vector<Batch>& batches);

    struct SortKey {
        std::uint64_t group; // batch kind
        float depth;         // order within it
        std::uint32_t index; // into items_; keeps equal items in a steady order
        const GpuMesh* mesh; // as the view draws it
    };
    std::vector<DrawItem> items_;
    std::vector<SortKey> order_; // scratch, kept to spare allocations
};

} // namespace engine
