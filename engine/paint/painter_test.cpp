// The painter against a pixel-by-pixel reference: skipping blocks outside a shape must change
// nothing, and layers blend as paint does.

#include "engine/paint/painter.h"
#include "engine/paint/shape_distances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::Painter;
using engine::Vec2;
namespace shapes = engine::shapes;

// What one white layer over a clear picture gives at each pixel, painted without any skipping.
std::vector<std::uint8_t> reference(int size, const Painter::Distance& d) {
    std::vector<std::uint8_t> out;
    // One pixel in the shapes' units: the picture spans 2 units, so 4 pixels across make each 0.5
    // wide.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at the pixel's centre, with y flipped because row 0 is the top: in a 4 pixel
            // picture, pixel (0, 0) is at (-0.75, 0.75).
            Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1,
                   1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2};
            // Half covered on the edge itself, full from half a pixel inside, none from half a
            // pixel outside.
            float coverage = std::clamp(0.5f - d(p) / pixel, 0.0f, 1.0f);
            // Colour stays white even at zero coverage, because the default background is white
            // with no alpha.
            for (int i = 0; i < 3; ++i)
                out.push_back(255);
            out.push_back(static_cast<std::uint8_t>(std::lround(coverage * 255)));
        }
    return out;
}

TEST(PainterTest, SkippingBlocksOutsideShapesChangesNoPixel) {
    const std::vector<Vec2> tri = {{-0.45f, 0.7f}, {-0.45f, -0.7f}, {0.75f, 0}};
    const struct {
        const char* name;
        Painter::Distance d;
    } cases[] = {
        {"small disc off the middle",
         [](Vec2 q) {
             return shapes::circle(q, {0.6f, -0.55f}, 0.05f);
         }},
        {"thin ring",
         [](Vec2 q) {
             return shapes::ring(q, {0, 0}, 0.7f, 0.01f);
         }},
        {"rounded box",
         [](Vec2 q) {
             return shapes::box(q, {0.1f, 0.2f}, {0.3f, 0.5f}, 0.1f);
         }},
        {"stroke",
         [](Vec2 q) {
             return shapes::segment(q, {-0.8f, -0.8f}, {0.7f, 0.3f}, 0.03f);
         }},
        {"grown triangle", [tri](Vec2 q) { return shapes::polygon(q, tri) - 0.06f; }},
        {"turned box",
         [](Vec2 q) {
             return shapes::box(shapes::turned(q, 30), {0, 0.6f}, {0.1f, 0.2f});
         }},
    };
    for (int size : {4, 37, 128}) // 37: blocks cut short at the right and bottom
        for (const auto& c : cases) {
            Painter p = Painter::unitSquare(size);
            p.fill(c.d, Color::white);
            EXPECT_EQ(p.rgba(), reference(size, c.d)) << c.name << " at " << size << " pixels";
        }
}

TEST(PainterTest, LayersBlendOverWhatIsThere) {
    Painter p = Painter::pixels(4, 2, {0, 0}, Color::clear);
    // Pixel centres lie at x = 0.5, 1.5, 2.5 and 3.5, so the distances are -1.5, -0.5, 0.5 and 1.5
    // and no pixel is partly covered.
    p.fill([](Vec2 q) { return q.x - 2; }, Color::white);     // the left half
    p.fill([](Vec2) { return -1.0f; }, Color{1, 0, 0, 0.5f}); // all of it
    std::vector<std::uint8_t> rgba = p.rgba();
    // Half red over opaque white leaves green and blue at 0.5, which rounds to 128; over clear the
    // red stays pure and only alpha is halved.
    const std::uint8_t pink[] = {255, 128, 128, 255}, red[] = {255, 0, 0, 128};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rgba[std::size_t(i)], pink[i]) << "left, channel " << i;
        EXPECT_EQ(rgba[std::size_t(12 + i)], red[i]) << "right, channel " << i;
    }
    // Neither side has any alpha here, so there is no total to divide the colour by; under comes
    // back as it was.
    EXPECT_EQ(engine::over(Color::clear, Color::white, 0), Color::clear);
}

} // namespace
