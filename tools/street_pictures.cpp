#include "tools/street_pictures.h"

#include "engine/paint/shape_distances.h"

#include <cmath>
#include <cstdint>

namespace {

using engine::Color;
using engine::Painter;
using engine::Vec2;
namespace shapes = engine::shapes;

// A repeatable value in 0..1 for a pixel, so every build draws the same grain.
float grain(int x, int y, int seed) {
    // Unsigned, so the products wrap as a hash should instead of overflowing.
    auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    std::uint32_t h = u(x) * 73856093u ^ u(y) * 19349663u ^ u(seed) * 83492791u;
    h ^= h >> 13;
    h *= 2654435761u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

Color grey(float v, float a = 1) {
    return {v, v, v, a};
}

// A picture of `metres` drawn at `perMetre` pixels a metre; shapes are placed in metres from
// the top-left corner, y down.
struct Canvas {
    Painter p;
    float perMetre;
    Canvas(Vec2 metres, float pixelsPerMetre, Color background)
        : p(Painter::pixels(static_cast<int>(std::lround(metres.x * pixelsPerMetre)),
                            static_cast<int>(std::lround(metres.y * pixelsPerMetre)), {0, 0}, background)),
          perMetre(pixelsPerMetre) {}
    // A box from `from` to `to`, metres.
    void rect(Vec2 from, Vec2 to, Color c) {
        const Vec2 centre = (from + to) * 0.5f * perMetre, half = (to - from) * 0.5f * perMetre;
        p.fill([=](Vec2 q) { return shapes::box(q, centre, half); }, c);
    }
    // Grain over everything: each pixel a little lighter or darker, by `amount`.
    void speckle(float amount, int seed) {
        const float w = static_cast<float>(p.width());
        p.fillAll([=, base = p.rgba()](Vec2 q) {
            const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            const float k = 1 + amount * (grain(x, y, seed) - 0.5f) * 2;
            auto ch = [&](std::size_t c) { return std::min(1.0f, base[i + c] / 255.0f * k); };
            return Color{ch(0), ch(1), ch(2), base[i + 3] / 255.0f};
        });
    }
};

// Glass: dark blue-grey, lighter toward the top where it catches the sky.
void glass(Canvas& c, Vec2 from, Vec2 to) {
    c.rect(from, to, {0.22f, 0.27f, 0.33f, 1});
    c.rect(from, {to.x, from.y + (to.y - from.y) * 0.35f}, {0.33f, 0.39f, 0.46f, 1});
}

Painter facade() {
    Canvas c({3, 3.2f}, 24, Color::white);
    c.rect({0, 0}, {3, 0.12f}, grey(0.86f));           // the floor band
    c.rect({0.7f, 0.55f}, {2.3f, 2.35f}, grey(0.72f)); // frame
    glass(c, {0.78f, 0.63f}, {2.22f, 2.27f});
    c.rect({1.47f, 0.63f}, {1.53f, 2.27f}, grey(0.72f)); // mullion
    c.rect({0.62f, 2.3f}, {2.38f, 2.42f}, grey(0.93f));  // sill
    c.speckle(0.05f, 1);
    return std::move(c.p);
}

Painter shopfront() {
    Canvas c({3, 3.2f}, 24, Color::white);
    c.rect({0, 0}, {3, 0.7f}, grey(0.28f));           // sign band
    c.rect({0.1f, 0.8f}, {2.9f, 2.95f}, grey(0.55f)); // frame
    glass(c, {0.18f, 0.88f}, {2.82f, 2.9f});
    c.rect({0, 2.95f}, {3, 3.2f}, grey(0.6f)); // plinth
    c.speckle(0.05f, 2);
    return std::move(c.p);
}

Painter warehouse() {
    Canvas c({3, 3.2f}, 16, Color::white);
    for (int i = 0; i < 6; ++i) // ribs
        c.rect({0.5f * static_cast<float>(i) + 0.38f, 0}, {0.5f * static_cast<float>(i) + 0.5f, 3.2f},
               grey(0.82f));
    c.rect({0, 0.4f}, {3, 0.9f}, grey(0.5f)); // a strip of high windows
    glass(c, {0, 0.45f}, {3, 0.85f});
    return std::move(c.p);
}

Painter road() {
    Canvas c({7, 7}, 20, grey(0.34f));
    c.speckle(0.12f, 3);
    c.rect({0.25f, 0}, {0.4f, 7}, grey(0.92f)); // edge lines
    c.rect({6.6f, 0}, {6.75f, 7}, grey(0.92f));
    c.rect({3.42f, 0.5f}, {3.58f, 3.5f}, grey(0.92f)); // the dashed middle: 3 m of every 7
    return std::move(c.p);
}

Painter zebra() {
    Canvas c({7, 4}, 20, grey(0.34f));
    c.speckle(0.12f, 4);
    for (int i = 0; i < 7; ++i)
        c.rect({0.25f + static_cast<float>(i), 0.5f}, {0.75f + static_cast<float>(i), 3.5f}, grey(0.95f));
    return std::move(c.p);
}

Painter paving() {
    Canvas c({2, 2}, 32, grey(0.62f)); // the joints
    for (float x : {0.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
            c.rect({x + 0.03f, y + 0.03f}, {x + 0.97f, y + 0.97f}, grey(0.8f + 0.06f * (x - y)));
    c.speckle(0.06f, 5);
    return std::move(c.p);
}

Painter corrugated() {
    Canvas c({0.6f, 1}, 64, Color::white);
    c.p.fillAll([&](Vec2 q) {
        const float t = q.x / static_cast<float>(c.p.width());
        return grey(0.72f + 0.28f * std::cos(t * 2 * engine::math::Pi)); // one rib, lit on its crest
    });
    return std::move(c.p);
}

Painter chainLink() {
    Canvas c({1, 1}, 64, {0.8f, 0.8f, 0.8f, 0});
    const float s = 64;
    auto wires = [s](Vec2 q) {
        // Two sets of diagonals, 8 a metre, about 1.2 px thick.
        auto d = [s](float v) {
            const float cell = s / 8, m = std::fmod(v + 4 * s, cell);
            return std::min(m, cell - m) / std::sqrt(2.0f) - 0.6f;
        };
        return std::min(d(q.x + q.y), d(q.x - q.y));
    };
    c.p.fill(wires, grey(0.82f));
    return std::move(c.p);
}

Painter awning() {
    Canvas c({1, 1}, 32, Color::white);
    c.rect({0.5f, 0}, {1, 1}, grey(0.55f));
    return std::move(c.p);
}

Painter water() {
    Canvas c({8, 8}, 16, Color::white);
    const float w = static_cast<float>(c.p.width());
    c.p.fillAll([w](Vec2 q) {
        const float a = 2 * engine::math::Pi / w;
        const float r = std::sin(q.x * a * 3 + std::sin(q.y * a * 2) * 2) * std::sin(q.y * a * 4);
        return grey(0.82f + 0.18f * r);
    });
    return std::move(c.p);
}

} // namespace

std::vector<StreetPicture> streetPictures() {
    std::vector<StreetPicture> all;
    all.push_back({"Facade", facade()});
    all.push_back({"Shopfront", shopfront()});
    all.push_back({"Warehouse", warehouse()});
    all.push_back({"Road", road()});
    all.push_back({"Zebra", zebra()});
    all.push_back({"Paving", paving()});
    all.push_back({"Corrugated", corrugated()});
    all.push_back({"ChainLink", chainLink()});
    all.push_back({"Awning", awning()});
    all.push_back({"Water", water()});
    return all;
}
