/*
 * Paints one rounded-box distance function into a white picture; a circle is the square case with
 * its radius at half the side.
 */
#include "engine/widgets/picture_shapes.h"

#include "engine/paint/painter.h"
#include "engine/paint/shape_distances.h"
#include "engine/render/picture.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Picture> roundedRectPicture(int width, int height, float radius, float outline) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Vec2 half{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    // Sides of at least 1 keep the upper bound at 0.5 or more; std::clamp needs it not below 0.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Painter p = Painter::pixels(width, height, half);
    p.fill(
        [&](Vec2 q) {
            float d = shapes::box(q, {0, 0}, half, radius);
            // With outline 2, a point 1 inside gives max(-1, -1) = -1 and stays; one 5 inside
            // gives max(-5, 3) = 3 and drops out.
            return outline > 0 ? std::max(d, -d - outline) : d;
        },
        Color::white);
    return std::make_shared<Picture>(width, height, p.rgba());
}

std::shared_ptr<Picture> circlePicture(int diameter) {
    return roundedRectPicture(diameter, diameter, static_cast<float>(std::max(diameter, 1)) / 2);
}

} // namespace engine
