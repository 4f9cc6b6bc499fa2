#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

auto materialKey(const DrawItem& d, bool depthOnly) {
    return depthOnly ? std::make_tuple(d.mesh->id, 0u, false) : std::make_tuple(d.mesh->id, d.texture, d.lit);
}

} // namespace

void DrawList::batch(const std::function<bool(const DrawItem&)>& wanted, Vec3 eye, bool depthOnly,
                     std::vector<InstanceData>& instances, std::vector<Batch>& batches) {
    instances.clear();
    batches.clear();
    order_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& d = items_[i];
        if (depthOnly && (d.transparent || !d.castShadows)) continue;
        if (wanted(d)) order_.push_back(i);
    }
    auto distance2 = [&](const DrawItem& d) { return glm::dot(d.centre - eye, d.centre - eye); };
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const DrawItem& x = items_[a];
        const DrawItem& y = items_[b];
        if (x.transparent != y.transparent) return y.transparent;
        if (x.transparent) return distance2(x) > distance2(y);
        return std::make_tuple(materialKey(x, depthOnly), a) < std::make_tuple(materialKey(y, depthOnly), b);
    });
    for (std::size_t index : order_) {
        const DrawItem& d = items_[index];
        Batch* last = batches.empty() ? nullptr : &batches.back();
        bool joins = last && last->mesh == d.mesh && last->transparent == d.transparent &&
                     (depthOnly || (last->texture == d.texture && last->lit == d.lit));
        if (!joins) {
            batches.push_back({d.mesh, d.texture, d.lit, d.transparent, instances.size(), 0});
            last = &batches.back();
        }
        instances.push_back(d.instance);
        ++last->count;
    }
}

} // namespace engine
