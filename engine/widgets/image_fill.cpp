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

std::vector<Vec2> fillTriangles(FillMethod method, float amount) {
    std::vector<Vec2> out;
    amount = math::clamp01(amount);
    if (amount <= 0) return out;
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
        std::vector<Vec2> rim{edgePoint(0)};
        for (float corner = 0.125f; corner < amount; corner += 0.25f)
            rim.push_back(edgePoint(corner));
        rim.push_back(edgePoint(amount));
        for (std::size_t i = 0; i + 1 < rim.size(); ++i)
            out.insert(out.end(), {centre, rim[i], rim[i + 1]});
        break;
    }
    case FillMethod::Whole:
    default:
        quad(out, {0, 0}, {1, 1});
        break;
    }
    return out;
}

} // namespace engine
