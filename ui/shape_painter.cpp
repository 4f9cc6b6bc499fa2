/*
 * Paints the interface's pictures in code, so they need no image files. Callers pass a kind to
 * paintShape, which finds its row in Shapes and runs that row's maker; icons go through the icon
 * template, boxes and bars through makers that heed the radius. The paint functions work in a
 * square from -1 to 1 with y upwards, and describe shapes by signed distance, negative inside: min
 * joins shapes, max with a negated distance cuts one out, and subtracting a number grows the
 * outline. Later fills lie over earlier ones, so their order matters.
 */
#include "ui/shape_painter.h"

#include "engine/core/math.h"
#include "engine/paint/painter.h"
#include "engine/paint/shape_distances.h"
#include "engine/render/picture.h"
#include "engine/widgets/picture_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using engine::Color;
using engine::Painter;
using engine::Vec2;

using namespace engine::shapes;

// Takes 0xRRGGBB and scales each byte to 0..1: 0xff8a1e gives red 1, green 138/255 or about 0.54,
// and blue 30/255 or about 0.12.
Color hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
            static_cast<float>(rgb & 255) / 255, a};
}

// Light from above: the top of a shape a little brighter than its foot.
std::function<Color(Vec2)> shaded(Color top, Color bottom) {
    // The colours are captured by value because the returned function outlives this call. Height
    // -1 gives t = 0 and the bottom colour, 0 the middle, 1 the top colour; the clamp holds the
    // end colours beyond that.
    return [top, bottom](Vec2 p) {
        float t = engine::math::clamp01(p.y * 0.5f + 0.5f);
        auto mix = [t](float b, float a) { return b + (a - b) * t; };
        return Color{mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b), mix(bottom.a, top.a)};
    };
}

void paintCoin(Painter& p) {
    // The dark disc sits lower than the face: its foot is at -0.96 and the face's at -0.88, which
    // leaves a thin dark edge below. At the top the face reaches 0.92 and covers it.
    p.fill([](Vec2 q) { return circle(q, {0, -0.04f}, 0.92f); }, hex(0x9a5b00));
    p.fill([](Vec2 q) { return circle(q, {0, 0.02f}, 0.9f); }, shaded(hex(0xffe066), hex(0xe09a00)));
    p.fill([](Vec2 q) { return ring(q, {0, 0.02f}, 0.72f, 0.045f); }, hex(0xb86f00, 0.85f));
    std::vector<Vec2> s = star({0, 0.02f}, 0.5f, 0.22f, 5);
    p.fill([s](Vec2 q) { return polygon(q, s); }, hex(0xc27a00));
    // Slightly smaller and 0.04 higher than the dark star, which therefore shows beneath it as a
    // shadow.
    std::vector<Vec2> lit = star({0, 0.06f}, 0.46f, 0.2f, 5);
    p.fill([lit](Vec2 q) { return polygon(q, lit); }, hex(0xfff2b0));
}

void paintBrawn(Painter& p) {
    const std::vector<Vec2> bolt = {{0.22f, 0.95f},   {-0.5f, -0.08f}, {-0.05f, -0.08f},
                                    {-0.22f, -0.95f}, {0.52f, 0.16f},  {0.06f, 0.16f}};
    // The same outline grown by 0.07 goes down first and stays visible as a rim around the bright
    // bolt.
    p.fill([bolt](Vec2 q) { return polygon(q, bolt) - 0.07f; }, hex(0x8a3d00));
    p.fill([bolt](Vec2 q) { return polygon(q, bolt); }, shaded(hex(0xfff27a), hex(0xffa21f)));
}

void paintLock(Painter& p) {
    // The second term is negative only above y = 0.2, so max keeps the upper half of the ring. The
    // two straight legs then carry on from its ends at x = -0.36 and 0.36.
    p.fill([](Vec2 q) { return std::max(ring(q, {0, 0.2f}, 0.36f, 0.1f), -q.y + 0.2f); }, hex(0xcfd5dd));
    p.fill([](Vec2 q) { return segment(q, {-0.36f, 0.2f}, {-0.36f, -0.1f}, 0.1f); }, hex(0xcfd5dd));
    p.fill([](Vec2 q) { return segment(q, {0.36f, 0.2f}, {0.36f, -0.1f}, 0.1f); }, hex(0xcfd5dd));
    // Painted after the shackle, so the body, whose top is at 0.06, hides the leg ends at -0.1.
    // The gold box that follows is 0.06 narrower on each side and leaves this one as a border.
    p.fill([](Vec2 q) { return box(q, {0, -0.42f}, {0.62f, 0.48f}, 0.12f); }, hex(0x5a3a00));
    p.fill(
        [](Vec2 q) {
            return box(q, {0, -0.4f}, {0.56f, 0.42f}, 0.1f);
        },
        shaded(hex(0xffd45a), hex(0xe8950c)));
    // The slot's top at -0.34 lies inside the circle, which reaches down to -0.42, so the two join
    // into one keyhole.
    p.fill(
        [](Vec2 q) {
            return std::min(circle(q, {0, -0.3f}, 0.12f), box(q, {0, -0.5f}, {0.05f, 0.16f}));
        },
        hex(0x5a3a00));
}

void paintGear(Painter& p) {
    p.fill(
        [](Vec2 q) {
            float d = circle(q, {0, 0}, 0.62f);
            // One tooth is described, at the top, and the sample point is turned by 0, 45, ... 315
            // degrees instead. A tooth's foot at 0.54 lies within the body's radius of 0.62, so no
            // gap opens between them.
            for (int i = 0; i < 8; ++i)
                d = std::min(d, box(turned(q, static_cast<float>(i) * 45), {0, 0.74f}, {0.15f, 0.2f}, 0.05f));
            // Cut from the finished union, so the centre is left unpainted and whatever lies
            // behind the icon shows through.
            return std::max(d, -circle(q, {0, 0}, 0.28f));
        },
        Color::white);
}

void paintArrow(Painter& p, float direction) {
    p.fill(
        [direction](Vec2 q) {
            // The strokes meet at x = -0.3, an arrow pointing left. A direction of -1 mirrors the
            // sample point and so turns it to the right; the value must be 1 or -1, or the shape
            // is stretched.
            q.x *= direction;
            return std::min(segment(q, {0.3f, 0.6f}, {-0.3f, 0}, 0.14f),
                            segment(q, {-0.3f, 0}, {0.3f, -0.6f}, 0.14f));
        },
        Color::white);
}

void paintClose(Painter& p) {
    p.fill(
        [](Vec2 q) {
            // Both strokes become one distance before the fill, so their crossing is blended once.
            return std::min(segment(q, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f),
                            segment(q, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f));
        },
        Color::white);
}

void paintPlus(Painter& p) {
    p.fill(
        [](Vec2 q) {
            return std::min(segment(q, {-0.6f, 0}, {0.6f, 0}, 0.15f),
                            segment(q, {0, -0.6f}, {0, 0.6f}, 0.15f));
        },
        Color::white);
}

void paintPlay(Painter& p) {
    const std::vector<Vec2> tri = {{-0.45f, 0.7f}, {-0.45f, -0.7f}, {0.75f, 0}};
    // Growing the triangle by 0.06 also rounds its corners; the right tip moves from 0.75 to 0.81.
    p.fill([tri](Vec2 q) { return polygon(q, tri) - 0.06f; }, Color::white);
}

void paintReticle(Painter& p) {
    const Color line = Color::white;
    p.fill([](Vec2 q) { return ring(q, {0, 0}, 0.88f, 0.035f); }, line);
    p.fill([](Vec2 q) { return ring(q, {0, 0}, 0.5f, 0.015f); }, Color{1, 1, 1, 0.6f});
    p.fill(
        [](Vec2 q) {
            // Each hair runs from 0.16 to 0.88 from the centre: it meets the outer ring's radius
            // and leaves the middle open for the red dot.
            float d = std::min(box(q, {0.52f, 0}, {0.36f, 0.018f}), box(q, {-0.52f, 0}, {0.36f, 0.018f}));
            return std::min(
                d, std::min(box(q, {0, 0.52f}, {0.018f, 0.36f}), box(q, {0, -0.52f}, {0.018f, 0.36f})));
        },
        line);
    p.fill([](Vec2 q) { return circle(q, {0, 0}, 0.04f); }, hex(0xff4a3d));
}

void paintMusic(Painter& p) {
    p.fill(
        [](Vec2 q) {
            return std::min(circle(q, {-0.32f, -0.5f}, 0.24f), circle(q, {0.42f, -0.36f}, 0.24f));
        },
        Color::white);
    p.fill(
        [](Vec2 q) {
            // The stems start at the height of their heads' centres, -0.5 and -0.36, so they
            // overlap them. Their outer sides, x = -0.17 and 0.71, are also the ends of the beam;
            // move one and the other must follow.
            return std::min(box(q, {-0.1f, 0.12f}, {0.07f, 0.62f}), box(q, {0.64f, 0.24f}, {0.07f, 0.6f}));
        },
        Color::white);
    const std::vector<Vec2> beam = {{-0.17f, 0.74f}, {0.71f, 0.86f}, {0.71f, 0.62f}, {-0.17f, 0.5f}};
    p.fill([beam](Vec2 q) { return polygon(q, beam); }, Color::white);
}

void paintSpeaker(Painter& p) {
    const std::vector<Vec2> cone = {{-0.75f, 0.25f}, {-0.4f, 0.25f},  {0.05f, 0.65f},
                                    {0.05f, -0.65f}, {-0.4f, -0.25f}, {-0.75f, -0.25f}};
    p.fill([cone](Vec2 q) { return polygon(q, cone) - 0.04f; }, Color::white);
    for (float r : {0.35f, 0.62f})
        p.fill(
            [r](Vec2 q) {
                // The second term is negative only to the right of x = 0.25 + 0.2 * |y|, so each
                // ring is reduced to an arc facing away from the cone.
                return std::max(ring(q, {0.05f, 0}, r, 0.06f), 0.25f - q.x + std::abs(q.y) * 0.2f);
            },
            Color::white);
}

void paintGift(Painter& p) {
    p.fill(
        [](Vec2 q) {
            return box(q, {0, -0.32f}, {0.68f, 0.55f}, 0.06f);
        },
        shaded(hex(0xff5a5a), hex(0xc42a3a)));
    // The lid spans 0.13 to 0.47 and overlaps the box, whose top is at 0.23. The ribbon comes
    // after both, so it crosses them unbroken.
    p.fill(
        [](Vec2 q) {
            return box(q, {0, 0.3f}, {0.8f, 0.17f}, 0.06f);
        },
        shaded(hex(0xff7a70), hex(0xe0404a)));
    p.fill([](Vec2 q) { return box(q, {0, -0.1f}, {0.13f, 0.8f}); }, hex(0xffd54a));
    p.fill(
        [](Vec2 q) {
            return std::min(ring(turned(q - Vec2(-0.22f, 0.62f), 20), {0, 0}, 0.18f, 0.06f),
                            ring(turned(q - Vec2(0.22f, 0.62f), -20), {0, 0}, 0.18f, 0.06f));
        },
        hex(0xffd54a));
}

void paintCalendar(Painter& p) {
    p.fill([](Vec2 q) { return box(q, {0, -0.08f}, {0.74f, 0.72f}, 0.12f); }, Color::white);
    // Its top edge, 0.46 + 0.18, equals the page's, -0.08 + 0.72: both are 0.64, so the header
    // lies flush on the page.
    p.fill([](Vec2 q) { return box(q, {0, 0.46f}, {0.74f, 0.18f}, 0.1f); }, hex(0xff5a4a));
    p.fill(
        [](Vec2 q) {
            return std::min(box(q, {-0.36f, 0.72f}, {0.07f, 0.17f}, 0.05f),
                            box(q, {0.36f, 0.72f}, {0.07f, 0.17f}, 0.05f));
        },
        hex(0x8a94a6));
    const std::vector<Vec2> tick = {{-0.36f, -0.22f}, {-0.08f, -0.5f}, {0.42f, 0.04f}};
    p.fill(
        [tick](Vec2 q) {
            // The strokes share the middle point, which closes the corner of the tick.
            return std::min(segment(q, tick[0], tick[1], 0.08f), segment(q, tick[1], tick[2], 0.08f));
        },
        hex(0x2fae5e));
}

void paintWheel(Painter& p) {
    const Color slices[] = {hex(0xff5a5a), hex(0xffc83d), hex(0x4fb3ff), hex(0x6ad26a)};
    p.fill([](Vec2 q) { return circle(q, {0, 0}, 0.9f); }, hex(0x5a2a00));
    p.fill(
        [](Vec2 q) {
            return circle(q, {0, 0}, 0.8f);
        },
        [slices](Vec2 q) {
            // Adding pi moves the angle to 0..2 pi, so the index cannot be negative. Eighths of a
            // turn are numbered from the left side and the four colours go round twice: a point at
            // 22.5 degrees gives 4.5, hence 4 and colour 0. The remainder also brings an angle of
            // exactly 2 pi, number 8, back to 0.
            float a = std::atan2(q.y, q.x) + std::numbers::pi_v<float>;
            int i = static_cast<int>(a / (std::numbers::pi_v<float> / 4)) % 4;
            return slices[i];
        });
    p.fill([](Vec2 q) { return circle(q, {0, 0}, 0.16f); }, Color::white);
    // Reaches from 0.98 down to 0.68, across the rim and into the slices, so it must be painted
    // after them.
    const std::vector<Vec2> pointer = {{-0.14f, 0.98f}, {0.14f, 0.98f}, {0, 0.68f}};
    p.fill([pointer](Vec2 q) { return polygon(q, pointer); }, Color::white);
}

void paintGrid(Painter& p) {
    for (int i = 0; i < 9; ++i) {
        // Column and row become -1, 0 or 1, then a centre 0.6 apart: i = 5 is column 2, row 1, at
        // (0.6, 0). Row 0 is the bottom one, as y points up. Squares 0.48 wide leave gaps of 0.12.
        Vec2 c{static_cast<float>(i % 3 - 1) * 0.6f, static_cast<float>(i / 3 - 1) * 0.6f};
        Color colour = i == 4 ? hex(0xffd54a) : hex(0xb07bff);
        p.fill([c](Vec2 q) { return box(q, c, {0.24f, 0.24f}, 0.07f); }, colour);
    }
}

void paintRifle(Painter& p) {
    p.fill(
        [](Vec2 q) {
            // The parts are folded into one distance and filled once, which gives a single
            // silhouette without seams. They have to overlap for that: the muzzle starts at 0.46,
            // inside the receiver, which ends at 0.65.
            float d = box(q, {0.1f, 0.02f}, {0.55f, 0.07f}, 0.03f);        // receiver and barrel
            d = std::min(d, box(q, {0.72f, 0.05f}, {0.26f, 0.025f}));      // muzzle
            d = std::min(d, box(q, {0.05f, 0.2f}, {0.26f, 0.06f}, 0.04f)); // scope
            d = std::min(
                d,
                polygon(
                    q,
                    {{-0.42f, 0.05f}, {-0.95f, -0.04f}, {-0.95f, -0.28f}, {-0.5f, -0.12f}, {-0.3f, -0.05f}}));
            d = std::min(d,
                         box(turned(q - Vec2(-0.22f, -0.18f), -15), {0, 0}, {0.05f, 0.14f}, 0.03f)); // grip
            return d;
        },
        Color::white);
}

void paintVignette(Painter& p) {
    p.fill(
        [](Vec2 q) {
            // Larger than the unit square on purpose: the box's own edge falls outside the
            // picture, so the border pixels are fully covered.
            return box(q, {0, 0}, {1.1f, 1.1f});
        },
        [](Vec2 q) {
            float r = engine::math::length(q * Vec2(1, 1.1f));
            // Clear up to a distance of 0.45 and full from 1.4 on. Squaring makes the start
            // gentle: the middle of the right edge gets about 0.58, squared 0.34, an alpha near
            // 0.28, while a corner lies beyond 1.4 and gets 0.85.
            float dark = engine::math::clamp01((r - 0.45f) / 0.95f);
            return Color{0, 0, 0, dark * dark * 0.85f};
        });
}

void paintGloss(Painter& p) {
    p.fill(
        [](Vec2 q) {
            return box(q, {0, 0}, {1.1f, 1.1f});
        },
        [](Vec2 q) {
            // The white veil goes from nothing at the foot to an alpha of 0.35 at the top.
            return Color{1, 1, 1, engine::math::clamp01(q.y * 0.5f + 0.5f) * 0.35f};
        });
}

void paintBackdrop(Painter& p) {
    p.fill([](Vec2 q) { return box(q, {0, 0}, {1.1f, 1.1f}); }, shaded(hex(0x2b4660), hex(0x0b1119)));
    p.fill(
        [](Vec2 q) {
            return box(q, {0, 0}, {1.1f, 1.1f});
        },
        [](Vec2 q) {
            // Brightest a little above the centre, at y = 0.1, and gone at a distance of 1.1.
            // Squared and scaled, its alpha peaks at 0.25 over the gradient.
            float glow = engine::math::clamp01(1 - engine::math::length(q - Vec2(0, 0.1f)) / 1.1f);
            return Color{0.55f, 0.7f, 0.85f, glow * glow * 0.25f};
        });
}

void paintBarFill(Painter& p, float round) {
    p.fill([round](Vec2 q) { return box(q, {0, 0}, {1, 1}, round); }, shaded(hex(0xffe27a), hex(0xff8a1e)));
    p.fill(
        [round](Vec2 q) {
            // The highlight covers heights 0.15 to 0.75 and draws in at the sides by half the
            // corner radius, which keeps it within the rounded ends.
            return box(q, {0, 0.45f}, {1 - round * 0.5f, 0.3f}, round * 0.5f);
        },
        Color{1, 1, 1, 0.3f});
}

// The icon template accepts a function of the painter alone, so each direction needs its own
// wrapper.
void paintArrowLeft(Painter& p) {
    paintArrow(p, 1);
}

void paintArrowRight(Painter& p) {
    paintArrow(p, -1);
}

std::shared_ptr<engine::Picture> pictureOf(const Painter& p) {
    return std::make_shared<engine::Picture>(p.width(), p.height(), p.rgba());
}

// An icon painted in a square of `size` pixels; the radius is for boxes only.
template <void (*Paint)(Painter&)>
std::shared_ptr<engine::Picture> icon(int size, float) {
    // The unnamed radius parameter is there so that icons share one signature with the makers that
    // use it.
    Painter p = Painter::unitSquare(size);
    Paint(p);
    return pictureOf(p);
}

// A sliced picture needs room for both its corners.
int slicedSide(int size, float radius) {
    // Two corners and at least 2 pixels between them to stretch: a radius of 12.3 needs 25 + 2 =
    // 27, so a size of 16 becomes 27 and a size of 64 stays.
    return std::max(size, static_cast<int>(std::ceil(radius * 2)) + 2);
}

std::shared_ptr<engine::Picture> roundedBox(int size, float radius) {
    int side = slicedSide(size, radius);
    return engine::roundedRectPicture(side, side, radius);
}

std::shared_ptr<engine::Picture> disc(int size, float) {
    return engine::circlePicture(size);
}

std::shared_ptr<engine::Picture> barFill(int size, float radius) {
    int side = slicedSide(size, radius);
    Painter bar = Painter::unitSquare(side);
    // The radius is in pixels, while the painter's square is 2 units wide over `side` pixels. A
    // radius of 8 on a side of 32 becomes 0.5.
    paintBarFill(bar, radius * 2 / static_cast<float>(side));
    return pictureOf(bar);
}

// Every kind: how its picture is made, and whether it is sliced (its corners keep `radius` canvas
// units however the image is stretched). In UIShapeKind's order; templates name kinds by ENUM_NAMES.
struct ShapeRow {
    UIShapeKind kind;
    std::shared_ptr<engine::Picture> (*make)(int size, float radius);
    // False unless a row says otherwise; the two rows that set it use makers that enlarge the side
    // through slicedSide.
    bool sliced = false;
};

constexpr ShapeRow Shapes[] = {
    {UIShapeKind::RoundedBox, roundedBox, true},    {UIShapeKind::Circle, disc},
    {UIShapeKind::Coin, icon<paintCoin>},           {UIShapeKind::Brawn, icon<paintBrawn>},
    {UIShapeKind::Lock, icon<paintLock>},           {UIShapeKind::Gear, icon<paintGear>},
    {UIShapeKind::ArrowLeft, icon<paintArrowLeft>}, {UIShapeKind::ArrowRight, icon<paintArrowRight>},
    {UIShapeKind::Close, icon<paintClose>},         {UIShapeKind::Plus, icon<paintPlus>},
    {UIShapeKind::Play, icon<paintPlay>},           {UIShapeKind::Vignette, icon<paintVignette>},
    {UIShapeKind::Reticle, icon<paintReticle>},     {UIShapeKind::Music, icon<paintMusic>},
    {UIShapeKind::Speaker, icon<paintSpeaker>},     {UIShapeKind::Gift, icon<paintGift>},
    {UIShapeKind::Calendar, icon<paintCalendar>},   {UIShapeKind::Wheel, icon<paintWheel>},
    {UIShapeKind::Grid, icon<paintGrid>},           {UIShapeKind::Rifle, icon<paintRifle>},
    {UIShapeKind::GlossBar, icon<paintGloss>},      {UIShapeKind::Backdrop, icon<paintBackdrop>},
    {UIShapeKind::BarFill, barFill, true},
};

// The loop catches a row out of place, and the count catches one missing at the end. The count
// relies on BarFill being the last kind, so a kind added after it must take its place here.
constexpr bool oneRowPerKindInOrder() {
    for (std::size_t i = 0; i < std::size(Shapes); ++i)
        if (static_cast<std::size_t>(Shapes[i].kind) != i) return false;
    return std::size(Shapes) == static_cast<std::size_t>(UIShapeKind::BarFill) + 1;
}
static_assert(oneRowPerKindInOrder(), "Shapes lists every kind once, in UIShapeKind's order");

// Indexes straight by the enum value, which the assertion above makes valid. The kind must be a
// declared one, as no range is checked.
const ShapeRow& rowOf(UIShapeKind kind) {
    return Shapes[static_cast<std::size_t>(kind)];
}

} // namespace

bool isSlicedShape(UIShapeKind kind) {
    return rowOf(kind).sliced;
}

// For sliced kinds the picture can come out larger than `size`, so callers should read its
// dimensions from the picture. Each call paints anew; nothing is kept here.
std::shared_ptr<engine::Picture> paintShape(UIShapeKind kind, int size, float radius) {
    return rowOf(kind).make(size, radius);
}
