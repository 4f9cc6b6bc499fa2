/*
 * Matches renderers to colours by object name, on waking and again whenever paint() is called.
 */
#include "engine/render/part_paint.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

REGISTER_COMPONENT(engine::PartPaint,
                   FIELD(parts),
                   FIELD(colors));

namespace engine {

void PartPaint::onWake() {
    paint();
}

void PartPaint::paint() {
    // Three parts with two colours give 2, so the third name is never looked up.
    const std::size_t named = std::min(parts.size(), colors.size());
    for (MeshRenderer* renderer : object().getComponentsInTree<MeshRenderer>(true))
        for (std::size_t i = 0; i < named; ++i)
            if (renderer->object().name() == parts[i]) {
                // Stopping here makes the first entry win when a name is listed twice.
                renderer->color = colors[i];
                break;
            }
}

} // namespace engine
