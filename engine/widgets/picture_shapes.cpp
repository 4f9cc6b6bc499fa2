#include "engine/widgets/picture_shapes.h"

#include "engine/core/math.h"
#include "engine/render/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Signed distance (pixels, negative inside) from a point to a rounded rectangle centred on 0.
float roundedRectDistance(Vec2 p, Vec2 half, float radius) {
    Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

} // namespace

std::shared_ptr<Picture> roundedRectPicture(int width, int height, float radius, float outline) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Vec2 half{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec2 p = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half;
            float d = roundedRectDistance(p, half, radius);
            float coverage = math::clamp01(0.5f - d);
            if (outline > 0) coverage = std::min(coverage, math::clamp01(d + outline + 0.5f));
            rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return std::make_shared<Picture>(width, height, std::move(rgba));
}

std::shared_ptr<Picture> circlePicture(int diameter) {
    return roundedRectPicture(diameter, diameter, static_cast<float>(std::max(diameter, 1)) / 2);
}

} // namespace engine
