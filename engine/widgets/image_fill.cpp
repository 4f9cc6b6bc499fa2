#include "engine/widgets/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void quad(std::vector<Vec2>& out, Vec2 min, Vec2 max) {
    out.insert(out.end(), {min, {max.x, min.y}, max, min, max, {min.x, max.y}});
}

// Where a ray from the centre at `turn` (0..1 of a full turn, clockwise from up) leaves the square.
Vec2 edgePoint(float turn) {
    float a = turn * 2 * math::Pi;
    Vec2 d{std::sin(a), std::cos(a)};
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

} // namespace

void fillTriangles(FillMethod method, float amount, std::vector<Vec2>& out) {
    out.clear();
    amount = math::clamp01(amount);
    if (amount <= 0) return;
    switch (method) {
    case FillMethod::Horizontal:
        quad(out, {0, 0}, {amount, 1});
        break;
    case FillMethod::Vertical:
        quad(out, {0, 0}, {1, amount});
        break;
    case FillMethod::Radial: {
        // A fan about the centre through the corners passed (at every eighth of a turn past the
        // first), so that each triangle has one edge along the border.
        const Vec2 centre{0.5f, 0.5f};
        Vec2 from = edgePoint(0);
        for (float corner = 0.125f; corner < amount; corner += 0.25f) {
            const Vec2 to = edgePoint(corner);
            out.insert(out.end(), {centre, from, to});
            from = to;
        }
        out.insert(out.end(), {centre, from, edgePoint(amount)});
        break;
    }
    case FillMethod::Whole:
    default:
        quad(out, {0, 0}, {1, 1});
        break;
    }
}

} // namespace engine
