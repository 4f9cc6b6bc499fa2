/*
 * Turns triangles given in a widget's own space into screen pixels and gathers them into batches
 * that share a texture and a clip. Placement, texture and clip are state for the triangles that
 * follow, so they have to be set first; a change of texture or clip opens a new batch only when
 * the next triangle arrives. Batches are consecutive ranges of one vertex list, which keeps the
 * draw order.
 */
#include "engine/widgets/widget_mesh.h"

#include <cmath>

namespace engine {

void WidgetMesh::clear() {
    vertices_.clear();
    batches_.clear();
    texture_ = {};
    clip_.reset();
}

void WidgetMesh::setPlacement(const Placement2D& toCanvas, const CanvasFrame& frame) {
    toCanvas_ = toCanvas;
    frame_ = frame;
}

void WidgetMesh::openBatch() {
    if (!batches_.empty()) {
        const WidgetBatch& last = batches_.back();
        // Only the last batch can be continued: joining an earlier one would draw the triangle too
        // early.
        if (last.texture == texture_ && last.clip == clip_) return;
    }
    batches_.push_back({texture_, clip_, vertices_.size(), 0});
}

void WidgetMesh::push(Vec2 pixels, Vec2 uv, const Color& color) {
    vertices_.push_back({pixels, uv, color});
    ++batches_.back().count;
}

void WidgetMesh::triangle(const Vec2 (&points)[3], const Vec2 (&uvs)[3], const Color& color) {
    openBatch();
    for (int i = 0; i < 3; ++i)
        push(frame_.toScreen(toCanvas_.apply(points[i])), uvs[i], color);
}

void WidgetMesh::quad(const Rect& local, Vec2 uvAtMin, Vec2 uvAtMax, const Color& color) {
    const Vec2 a = local.min, b{local.max.x, local.min.y}, c = local.max, d{local.min.x, local.max.y};
    const Vec2 ua = uvAtMin, ub{uvAtMax.x, uvAtMin.y}, uc = uvAtMax, ud{uvAtMin.x, uvAtMax.y};
    triangle({a, b, c}, {ua, ub, uc}, color);
    triangle({a, c, d}, {ua, uc, ud}, color);
}

void WidgetMesh::glyphQuad(const Rect& local, Vec2 uvAtMin, Vec2 uvAtMax, const Color& color) {
    const bool upright = toCanvas_.axisX.y == 0 && toCanvas_.axisY.x == 0;
    if (!upright) {
        quad(local, uvAtMin, uvAtMax, color);
        return;
    }
    // The top-left corner on the screen goes to a whole pixel; the size stays as it is.
    Vec2 topLeft = frame_.toScreen(toCanvas_.apply({local.min.x, local.max.y}));
    // For a corner at (10.3, 20.6) the shift is (-0.3, 0.4), which puts it at (10, 21).
    Vec2 shift = Vec2(std::round(topLeft.x), std::round(topLeft.y)) - topLeft;
    // The shift is taken back into local space because quad() applies the placement again.
    Vec2 localShift = toCanvas_.invert(frame_.toCanvas(topLeft + shift)) - Vec2(local.min.x, local.max.y);
    quad({local.min + localShift, local.max + localShift}, uvAtMin, uvAtMax, color);
}

float WidgetMesh::area(std::size_t first, std::size_t count) const {
    float sum = 0;
    for (std::size_t i = first; i + 3 <= first + count && i + 3 <= vertices_.size(); i += 3) {
        Vec2 a = vertices_[i].position, b = vertices_[i + 1].position, c = vertices_[i + 2].position;
        // Absolute, so triangles wound the other way do not cancel out; overlaps count twice.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

} // namespace engine
