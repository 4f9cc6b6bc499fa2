#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint64_t TransparentBit = 1ull << 63;
constexpr std::uint64_t SurroundsBit = 1ull << 62;

// Which batch an item goes to, as one number: transparent items after opaque ones; opaque items
// by mesh and material kind. Opaque items around the eye (the ground) come after the rest: they
// hide little, and drawn last the depth test spares their pixels that others already cover.
std::uint64_t groupOf(const DrawItem& d, const GpuMesh& drawn, bool depthOnly, float distance2) {
    if (d.transparent) return TransparentBit;
    const auto mesh = static_cast<std::uint64_t>(static_cast<std::uint32_t>(drawn.id));
    if (depthOnly) return mesh << 32;
    const std::uint64_t surrounds = distance2 < d.radius * d.radius ? SurroundsBit : 0;
    return surrounds | mesh << 32 | static_cast<std::uint64_t>(d.texture) << 1 | (d.lit ? 1u : 0u);
}

} // namespace

void DrawList::consider(std::size_t index, Vec3 eye, const DetailView& detail, bool depthOnly) {
    const DrawItem& d = items_[index];
    const float distance2 = glm::dot(d.centre - eye, d.centre - eye);
    // Opaque items go near to far so that the depth test rejects hidden pixels before they
    // are shaded; transparent ones far to near so that they blend over what is behind them.
    // The shadow map has no eye to order by.
    const float depth = depthOnly ? 0.0f : d.transparent ? -distance2 : distance2;
    const GpuMesh* mesh = detail.meshFor(d.mesh, d.centre, d.roundRadius);
    order_.push_back(
        {groupOf(d, *mesh, depthOnly, distance2), depth, static_cast<std::uint32_t>(index), mesh});
}

void DrawList::gatherBatches(bool depthOnly, std::vector<InstanceData>& instances,
                             std::vector<Batch>& batches) {
    instances.clear();
    batches.clear();
    std::sort(order_.begin(), order_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    for (const SortKey& key : order_) {
        const DrawItem& d = items_[key.index];
        Batch* last = batches.empty() ? nullptr : &batches.back();
        bool joins = last && last->mesh == key.mesh && last->transparent == d.transparent &&
                     (depthOnly || (last->texture == d.texture && last->lit == d.lit));
        if (!joins) {
            batches.push_back({key.mesh, d.texture, d.lit, d.transparent, instances.size(), 0});
            last = &batches.back();
        }
        instances.push_back(d.instance);
        ++last->count;
    }
}

} // namespace engine
