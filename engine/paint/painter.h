#pragma once
// A picture painted in layers, each the inside of a signed distance (shape_distances.h) filled
// with one colour or a colour by point, laid over the layers before it. Edges are smoothed over
// about one pixel, so shapes are crisp at any size.
//
//     Painter p = Painter::unitSquare(128);
//     p.fill([](Vec2 q) { return shapes::circle(q, {0, 0}, 0.9f); }, Color::white);
//     std::vector<std::uint8_t> pixels = p.rgba();
//
// A distance must change by no more than about one unit per unit moved, as true distances do:
// the painter skips blocks of pixels that lie wholly outside a shape by that rule.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Painter {
public:
    using Distance = std::function<float(Vec2)>;
    using ColourAt = std::function<Color(Vec2)>;

    // A square of `size` pixels (at least 4) across which shapes measure -1 to 1, y up.
    static Painter unitSquare(int size, Color background = {1, 1, 1, 0});
    // `width` × `height` pixels (at least 1 each) measured in pixels, y down, the top-left corner
    // at -`origin`.
    static Painter pixels(int width, int height, Vec2 origin = {0, 0}, Color background = {1, 1, 1, 0});

    // Paints the inside of `d` over what is there.
    void fill(const Distance& d, Color colour);
    void fill(const Distance& d, const ColourAt& colourAt);
    // Everywhere: a colour by point over the whole picture.
    void fillAll(const ColourAt& colourAt);

    int width() const { return width_; }
    int height() const { return height_; }
    // 8-bit RGBA, top row first.
    std::vector<std::uint8_t> rgba() const;

private:
    Painter(int width, int height, bool unit, Vec2 origin, Color background);
    // The centre of a pixel in the shapes' units.
    Vec2 at(float x, float y) const;
    template <class ColourFn>
    void paint(const Distance& d, const ColourFn& colourAt);

    int width_, height_;
    bool unit_; // measured -1..1 across, y up; else in pixels from -origin_, y down
    Vec2 origin_;
    float pixel_; // one pixel in the shapes' units
    std::vector<Color> pixels_;
};

// `top` laid over `under` with `alpha` of its own; `under` where nothing results.
Color over(Color under, Color top, float alpha);

} // namespace engine
