/*
 * Paints shapes, given as distance functions that are negative inside, into an image of float
 * colours and converts it to bytes at the end. Both fill() forms run through paint(), which skips
 * blocks the shape cannot reach and turns the distance at each pixel's middle into edge coverage.
 * Later fills blend over earlier ones, so call order decides what lies on top.
 */
#include "engine/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int Block = 8;         // pixels a side of the blocks skipped together
// A distance function that changes faster than this per unit of length can lose pixels, because
// paint() would skip blocks it still touches.
constexpr float MaxSlope = 1.5f; // how fast a distance may change, with room to spare

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

Painter Painter::unitSquare(int size, Color background) {
    size = std::max(size, 4);
    return Painter(size, size, true, {0, 0}, background);
}

Painter Painter::pixels(int width, int height, Vec2 origin, Color background) {
    return Painter(std::max(width, 1), std::max(height, 1), false, origin, background);
}

// pixel_ is the width of one pixel in the shape's units: a unit square of 64 pixels spans -1 to 1,
// giving 2 / 64 = 0.03125.
Painter::Painter(int width, int height, bool unit, Vec2 origin, Color background)
    : width_(width), height_(height), unit_(unit), origin_(origin),
      pixel_(unit ? 2.0f / static_cast<float>(width) : 1.0f),
      pixels_(std::size_t(width) * std::size_t(height), background) {}

Vec2 Painter::at(float x, float y) const {
    if (!unit_) return Vec2(x, y) - origin_;
    float s = static_cast<float>(width_);
    // Flips y so that it points up: the image's top-left corner becomes (-1, 1). Width serves both
    // axes because unit images are square.
    return {x / s * 2 - 1, 1 - y / s * 2};
}

void Painter::fill(const Distance& d, Color colour) {
    paint(d, [colour](Vec2) { return colour; });
}

void Painter::fill(const Distance& d, const ColourAt& colourAt) {
    paint(d, colourAt);
}

template <class ColourFn>
void Painter::paint(const Distance& d, const ColourFn& colourAt) {
    for (int by = 0; by < height_; by += Block)
        for (int bx = 0; bx < width_; bx += Block) {
            const int ex = std::min(bx + Block, width_), ey = std::min(by + Block, height_);
            // A block whose middle lies far enough outside has no pixel the shape touches.
            const Vec2 middle = at(static_cast<float>(bx + ex) * 0.5f, static_cast<float>(by + ey) * 0.5f);
            const float halfDiagonal =
                std::hypot(static_cast<float>(ex - bx), static_cast<float>(ey - by)) * 0.5f * pixel_;
            // For a full block with pixel_ 1 the limit is 1.5 * 5.66 + 1, about 9.5. The added
            // pixel leaves room for the soft edge.
            if (d(middle) >= MaxSlope * halfDiagonal + pixel_) continue;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    Vec2 p = at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // The edge is one pixel wide: a distance of 0 gives 0.5, half a pixel inside
                    // gives 1 and half a pixel outside gives 0.
                    float coverage = clamp01(0.5f - d(p) / pixel_);
                    if (coverage <= 0) continue;
                    Color c = colourAt(p);
                    Color& dst = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
                    dst = over(dst, c, c.a * coverage);
                }
        }
}

void Painter::fillAll(const ColourAt& colourAt) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color c = colourAt(at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            Color& dst = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            dst = over(dst, c, c.a);
        }
}

std::vector<std::uint8_t> Painter::rgba() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    // Rounds half away from zero, as lround does, without its cost: a float plus one half is
    // exact in a double.
    auto byte = [](float v) {
        // Clamping first keeps the sum at 255.5 or less, which truncates to 255 and cannot wrap
        // round.
        return static_cast<std::uint8_t>(static_cast<double>(clamp01(v) * 255) + 0.5);
    };
    std::uint8_t* o = out.data();
    for (const Color& c : pixels_) {
        *o++ = byte(c.r);
        *o++ = byte(c.g);
        *o++ = byte(c.b);
        *o++ = byte(c.a);
    }
    return out;
}

Color over(Color under, Color top, float alpha) {
    float outA = alpha + under.a * (1 - alpha);
    // Two fully transparent colours would otherwise divide by zero below.
    if (outA <= 0) return under;
    // Colours are not premultiplied, hence the division: half-opaque white over opaque black gives
    // 0.5, and over a transparent pixel it stays white with alpha 0.5.
    auto mixed = [&](float s, float d) { return (s * alpha + d * under.a * (1 - alpha)) / outA; };
    return {mixed(top.r, under.r), mixed(top.g, under.g), mixed(top.b, under.b), outA};
}

} // namespace engine
