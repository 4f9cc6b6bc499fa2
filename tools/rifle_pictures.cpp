/*
 * Paints two pictures of a rifle: the gun from the side, and the reticle seen through its scope.
 * Shapes are distance functions of a pixel, joined by taking the smaller distance and grown by
 * subtracting from it. Painting goes from back to front, so the order of the fills decides which
 * part covers which. Both functions clamp the model to 1..4; the side view takes its differences
 * from a table, while the scope view branches on the number itself.
 */
#include "tools/rifle_pictures.h"

#include "engine/paint/shape_distances.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::Painter;
using engine::Vec2;
namespace shapes = engine::shapes;

// What tells the four models apart, as the rig's meshes build them.
struct Look {
    Color stock;
    // Used as it is for receiver, bolt and barrel, and darkened for magazine, trigger guard and
    // suppressor.
    Color metal;
    Color scope;
    // Also places the suppressor and the muzzle brake, which are drawn relative to the muzzle.
    float barrelLength; // pixels from the receiver to the muzzle
    float barrelWidth;
    bool suppressor;
    bool muzzleBrake;
    // The legs hang from a fixed x of 470, so the barrel must be longer than 140 to reach over
    // them.
    bool bipod;
    bool thumbhole; // the olive rifle's tall butt
};

// Indexed by model minus one, so the order of the rows is the numbering of the rifles. The values
// are positional and must follow the order of the fields in Look.
const Look Looks[4] = {
    {{0.45f, 0.3f, 0.17f, 1},
     {0.24f, 0.25f, 0.27f, 1},
     {0.12f, 0.12f, 0.14f, 1},
     210,
     9,
     false,
     false,
     false,
     false},
    {{0.4f, 0.45f, 0.26f, 1},
     {0.12f, 0.12f, 0.13f, 1},
     {0.1f, 0.1f, 0.11f, 1},
     170,
     11,
     true,
     false,
     false,
     true},
    {{0.78f, 0.65f, 0.45f, 1},
     {0.5f, 0.47f, 0.4f, 1},
     {0.6f, 0.55f, 0.44f, 1},
     260,
     8,
     false,
     true,
     false,
     false},
    {{0.88f, 0.9f, 0.91f, 1},
     {0.26f, 0.27f, 0.28f, 1},
     {0.12f, 0.12f, 0.13f, 1},
     200,
     13,
     false,
     false,
     true,
     false},
};

// A factor below 1 darkens; alpha is kept, so a shaded part stays as opaque as its base colour.
Color darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

} // namespace

Painter rifleSideView(int model) {
    // A model out of range gets the nearest rifle: 0 draws the first, 9 the fourth.
    const Look& look = Looks[std::clamp(model, 1, 4) - 1];
    Painter p = Painter::pixels(640, 200, {0, 0}, Color::clear);
    const float axis = 88; // the bore's height, y down
    // The longest barrel, 260, puts the muzzle at 590, which leaves 50 pixels of the picture for a
    // muzzle device.
    const float receiverEnd = 330, muzzle = receiverEnd + look.barrelLength;
    // Stock: butt, wrist and fore-end in one outline, a dark rim around it.
    const std::vector<Vec2> stock = {{22, axis - 14},  {150, axis - 6},  {330, axis - 6},  {372, axis + 4},
                                     {372, axis + 20}, {215, axis + 22}, {170, axis + 54}, {140, axis + 56},
                                     {150, axis + 22}, {22, axis + 52}};
    auto stockShape = [&](Vec2 q) { return shapes::polygon(q, stock); };
    // The same outline grown by 2.5 pixels goes down first; the stock painted over it leaves just
    // the rim showing.
    p.fill([&](Vec2 q) { return stockShape(q) - 2.5f; }, darker(look.stock, 0.45f));
    p.fill(stockShape, look.stock);
    if (look.thumbhole)
        p.fill(
            [&](Vec2 q) {
                return shapes::box(q, {46, axis + 20}, {24, 34}, 6);
            },
            darker(look.stock, 0.75f));
    // Butt pad.
    p.fill([&](Vec2 q) { return shapes::box(q, {24, axis + 19}, {5, 33}, 2); }, darker(look.stock, 0.35f));
    // Receiver, bolt and magazine.
    p.fill([&](Vec2 q) { return shapes::box(q, {262, axis - 8}, {72, 11}, 3); }, look.metal);
    // The bolt handle slants down and back from the receiver, and the circle below is the knob at
    // its lower end.
    p.fill([&](Vec2 q) { return shapes::segment(q, {232, axis - 6}, {226, axis + 14}, 4); }, look.metal);
    p.fill([&](Vec2 q) { return shapes::circle(q, {226, axis + 16}, 6); }, look.metal);
    p.fill([&](Vec2 q) { return shapes::box(q, {276, axis + 30}, {16, 16}, 3); }, darker(look.metal, 0.8f));
    // Trigger guard.
    p.fill([&](Vec2 q) { return shapes::ring(q, {200, axis + 30}, 12, 3); }, darker(look.metal, 0.8f));
    // Barrel and its muzzle device.
    p.fill(
        [&](Vec2 q) {
            // Boxes take a centre and half sizes. With a barrel of 210 the centre is 435 and the
            // half length 105, so it runs from 330 to 540.
            return shapes::box(q, {(receiverEnd + muzzle) / 2, axis - 4},
                               {look.barrelLength / 2, look.barrelWidth / 2}, 2);
        },
        look.metal);
    if (look.suppressor)
        p.fill(
            [&](Vec2 q) {
                // Starts 6 pixels behind the muzzle, so that it overlaps the barrel and no gap
                // shows between them.
                return shapes::box(q, {muzzle + 34, axis - 4}, {40, 12}, 5);
            },
            darker(look.metal, 0.9f));
    if (look.muzzleBrake)
        p.fill(
            [&](Vec2 q) {
                return shapes::box(q, {muzzle + 10, axis - 4}, {14, 9}, 2);
            },
            {0.1f, 0.1f, 0.11f, 1});
    if (look.bipod)
        for (float lean : {-10.0f, 10.0f})
            p.fill(
                [&](Vec2 q) {
                    return shapes::segment(q, {470, axis + 4}, {470 + lean, axis + 90}, 3.5f);
                },
                {0.1f, 0.1f, 0.11f, 1});
    // Scope on its mount: tube, eyepiece and objective bells, a glint on the glass.
    p.fill([&](Vec2 q) { return shapes::box(q, {262, axis - 26}, {14, 10}); }, {0.08f, 0.08f, 0.09f, 1});
    // The tube ends at x 340 and is 20 pixels high, which is where and how high the objective bell
    // begins; move one and the other must follow.
    p.fill([&](Vec2 q) { return shapes::box(q, {262, axis - 44}, {78, 10}, 4); }, look.scope);
    p.fill([&](Vec2 q) { return shapes::box(q, {186, axis - 44}, {14, 14}, 4); }, look.scope);
    p.fill(
        [&](Vec2 q) {
            // Widens from 20 pixels at the tube to 40 at the front.
            return shapes::polygon(q,
                                   {{340, axis - 54}, {372, axis - 64}, {372, axis - 24}, {340, axis - 34}});
        },
        look.scope);
    p.fill([&](Vec2 q) { return shapes::box(q, {372, axis - 44}, {3, 19}); }, {0.55f, 0.75f, 0.95f, 1});
    p.fill([&](Vec2 q) { return shapes::box(q, {262, axis - 50}, {60, 1.5f}); }, {1, 1, 1, 0.35f});
    return p;
}

Painter scopeView(int model) {
    constexpr float Size = 1024, Mid = Size / 2, Lens = Mid - 6, Thin = 1.1f;
    const Vec2 middle{Mid, Mid};
    const int style = std::clamp(model, 1, 4);
    // The size is repeated here as whole numbers and must stay equal to Size, or the middle is no
    // longer the centre.
    Painter p = Painter::pixels(1024, 1024, {0, 0}, Color::clear);
    // Tube: opaque outside the lens; the lens edge shades in over its outer tenth.
    p.fillAll([&](Vec2 q) {
        const float r = glm::length(q - middle);
        // Runs from 0 at 0.86 of the lens radius, about 435 pixels, to 1 at the rim.
        const float edge = std::clamp((r - 0.86f * Lens) / (0.14f * Lens), 0.0f, 1.0f);
        // The first term is the soft shade, at most 0.85 opaque. The second is the tube, which
        // goes from clear to opaque over the one pixel around the rim, so the edge is not jagged.
        return Color{0, 0, 0, std::max(edge * edge * 0.85f, 1 - std::clamp(0.5f - (r - Lens), 0.0f, 1.0f))};
    });
    // Heavy posts outside the middle (all but the fourth), thinner cross and marks inside.
    const float post = style == 3 ? 4.0f : 6.0f, postStart = (style == 2 ? 0.4f : 0.55f) * Lens;
    p.fill(
        [&](Vec2 q) {
            // Taking the minimum unites the shapes, so the whole reticle is painted by a single
            // fill.
            float d = std::min(shapes::box(q, middle, {Lens, Thin}), shapes::box(q, middle, {Thin, Lens}));
            if (style != 4) {
                // Half the post's length and the distance of its centre. With postStart at 278.3,
                // arm is 113.9 and at is 392.2, so the post reaches from 278.3 to the rim at 506.
                const float arm = (Lens - postStart) / 2, at = postStart + arm;
                d = std::min(d, shapes::box(q, {Mid - at, Mid}, {arm, post}));
                d = std::min(d, shapes::box(q, {Mid + at, Mid}, {arm, post}));
                d = std::min(d, shapes::box(q, {Mid, Mid - at}, {post, arm}));
                // The second style has no lower post; its drop chart hangs on the thin line there.
                if (style != 2) d = std::min(d, shapes::box(q, {Mid, Mid + at}, {post, arm}));
            }
            const int marks = style == 3 ? 10 : 5;
            for (int i = 1; i <= marks; ++i) {
                // Dividing by marks + 1 keeps the last mark short of the posts: five marks stand
                // 46.4 pixels apart and end at 231.9, before 278.3.
                const float step = static_cast<float>(i) * postStart / static_cast<float>(marks + 1);
                for (float sign : {-1.0f, 1.0f}) {
                    if (style == 1) {
                        d = std::min(d, shapes::circle(q, {Mid + sign * step, Mid}, 3.2f));
                        d = std::min(d, shapes::circle(q, {Mid, Mid + sign * step}, 3.2f));
                    } else if (style == 3) {
                        const float half = i % 5 == 0 ? 14.0f : 7.0f; // a ruler of hash marks
                        d = std::min(d, shapes::box(q, {Mid + sign * step, Mid}, {1.2f, half}));
                        // The vertical ruler is drawn below the middle only.
                        if (sign > 0) d = std::min(d, shapes::box(q, {Mid, Mid + step}, {half, 1.2f}));
                    }
                }
            }
            if (style == 2) { // a drop chart under the middle: short bars, each wider than the last
                // The bars lie 44 pixels apart and are 36, 52, 68 and 84 pixels wide.
                for (int i = 1; i <= 4; ++i)
                    d = std::min(d, shapes::box(q, {Mid, Mid + 44.0f * static_cast<float>(i)},
                                                {10.0f + 8 * static_cast<float>(i), 1.6f}));
            }
            if (style == 4) d = std::min(d, shapes::ring(q, middle, 60, 1.6f)); // a circle round the middle
            return d;
        },
        Color::black);
    const Color dot = style == 4 ? Color{0.1f, 0.9f, 0.2f, 1} : Color{0.9f, 0.05f, 0.05f, 1};
    // Painted last so that the dot lies over the crossing lines.
    p.fill([&](Vec2 q) { return shapes::circle(q, middle, style == 4 ? 4.0f : 2.6f); }, dot);
    return p;
}
