/*
 * Measures how far a point is from a shape's edge, below zero inside. The functions keep no state,
 * so a caller can move the point first, as with turned, and pass the corners star makes to
 * polygon.
 */
#include "engine/paint/shape_distances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::shapes {

float circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float box(Vec2 p, Vec2 centre, Vec2 half, float round) {
    // q is measured from the box shrunk by round; taking round off at the end grows it back with
    // round corners.
    Vec2 q = glm::abs(p - centre) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}

float ring(Vec2 p, Vec2 centre, float radius, float width) {
    return std::abs(glm::length(p - centre) - radius) - width;
}

float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge that spans p's height on one side of it flips the sign; an odd number of flips
        // means inside, whichever way round the corners run.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Vec2 turned(Vec2 p, float degrees) {
    float a = glm::radians(degrees);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

std::vector<Vec2> star(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = std::numbers::pi_v<float> / 2 +
                  static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        // Tips and notches alternate: 5 points give 10 corners, 36 degrees apart.
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

} // namespace engine::shapes
