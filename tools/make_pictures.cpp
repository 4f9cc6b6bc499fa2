// make_pictures OUTDIR: draws the rifle's crosshair and the four rifles' scope pictures into
// OUTDIR/Scope/, the four rifles' side views for the gun shop into OUTDIR/Rifles/, the zoom
// button's pictures into OUTDIR/Touch/, the menus' backdrop into OUTDIR/Menu/, the age-rating
// badges into OUTDIR/Privacy/ and the street pieces' repeating pictures into OUTDIR/Street/ as PNG. The scope
// shapes are white-on-clear or black-on-clear, measured in their own pixels, with edges smoothed over about
// one pixel, so they stay crisp when the overlay scales them.

#include "engine/paint/painter.h"
#include "engine/paint/shape_distances.h"
#include "tools/rifle_pictures.h"
#include "tools/street_pictures.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Painter;
using engine::Vec2;
namespace shapes = engine::shapes;

// Pictures here are measured in their own pixels, y down, and clear black where nothing is.
Painter canvas(int width, int height) {
    return Painter::pixels(width, height, {0, 0}, Color::clear);
}

bool save(const std::filesystem::path& file, const Painter& p) {
    const std::vector<std::uint8_t> pixels = p.rgba();
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), p.width(), p.height(), 4, pixels.data(), p.width() * 4) != 0;
}

// Paints `top` over `under` with its own alpha.
Color blend(Color under, Color top) {
    return engine::over(under, top, top.a);
}

// The hip-fire crosshair: four white ticks around an open middle and a centre dot, each with a
// dark rim so that it reads against sky and ground alike.
Painter crosshair() {
    constexpr float Size = 64, Mid = Size / 2, Gap = 7, Length = 12, Half = 1.2f, Rim = 1.5f;
    auto ticks = [](Vec2 p) {
        float d = shapes::circle(p, {Mid, Mid}, 1.8f); // the dot
        const float arm = Gap + Length / 2;
        d = std::min(d, shapes::box(p, {Mid - arm, Mid}, {Length / 2, Half}));
        d = std::min(d, shapes::box(p, {Mid + arm, Mid}, {Length / 2, Half}));
        d = std::min(d, shapes::box(p, {Mid, Mid - arm}, {Half, Length / 2}));
        d = std::min(d, shapes::box(p, {Mid, Mid + arm}, {Half, Length / 2}));
        return d;
    };
    Painter p = canvas(64, 64);
    p.fill([&](Vec2 q) { return ticks(q) - Rim; }, Color{0.05f, 0.05f, 0.05f, 0.6f});
    p.fill(ticks, Color::white);
    return p;
}

// The zoom button's touch area: a dark disc with a light rim, the ground the lens icon sits on.
Painter zoomRing() {
    constexpr float Size = 128, Mid = Size / 2;
    Painter p = canvas(128, 128);
    p.fill([&](Vec2 q) { return shapes::circle(q, {Mid, Mid}, Mid - 3); }, Color{0.04f, 0.07f, 0.1f, 0.45f});
    p.fill([&](Vec2 q) { return shapes::ring(q, {Mid, Mid}, Mid - 4, 2.5f); }, Color{1, 1, 1, 0.7f});
    return p;
}

// The zoom button: a magnifying glass, white with a dark rim so it reads over sky and ground.
Painter zoomLens() {
    constexpr float Size = 128;
    const Vec2 glass{54, 54};
    auto lens = [&](Vec2 q) {
        return std::min(shapes::ring(q, glass, 30, 7), shapes::segment(q, {78, 78}, {110, 110}, 13));
    };
    Painter p = canvas(static_cast<int>(Size), static_cast<int>(Size));
    p.fill([&](Vec2 q) { return lens(q) - 3; }, Color{0.05f, 0.05f, 0.05f, 0.55f});
    p.fill(lens, Color::white);
    p.fill(
        [&](Vec2 q) {
            return std::min(shapes::box(q, glass, {14, 3}), shapes::box(q, glass, {3, 14}));
        },
        Color::white);
    return p;
}

// A repeatable value in 0..1 for an integer, so the skyline is the same on every build.
float hash01(int n) {
    std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The menus' backdrop, 960 x 540: a city at dusk seen from a rooftop, dark enough that the
// panels' white type stays easy to read over it.
constexpr int BackdropWidth = 960, BackdropHeight = 540;
Color backdropAt(float x, float y) {
    const float v = y / BackdropHeight; // 0 at the top
    const float horizon = 0.72f;
    // Sky: deep blue overhead to a warm band just above the horizon, and a low sun glow.
    const float t = std::clamp(v / horizon, 0.0f, 1.0f);
    Color c{0.05f + 0.55f * t * t * t, 0.07f + 0.22f * t * t, 0.16f + 0.05f * t, 1};
    const float glow = std::exp(-std::pow((x - BackdropWidth * 0.68f) / 160, 2) -
                                std::pow((y - BackdropHeight * horizon) / 60, 2));
    c = blend(c, {1.0f, 0.62f, 0.3f, 0.55f * glow});
    // Far skyline: thin towers.
    const int farColumn = static_cast<int>(x / 14);
    const float farTop = BackdropHeight * (horizon - 0.05f - 0.16f * hash01(farColumn + 97));
    if (y > farTop) c = blend(c, {0.1f, 0.1f, 0.16f, 0.9f});
    // Near skyline: wider blocks with a few lit windows.
    const int column = static_cast<int>(x / 46);
    const float top = BackdropHeight * (horizon - 0.02f - 0.3f * hash01(column) * hash01(column + 31));
    if (y > top) {
        c = {0.04f, 0.04f, 0.07f, 1};
        const int wx = static_cast<int>(x / 9), wy = static_cast<int>(y / 12);
        const bool window =
            std::fmod(x, 9.0f) > 3 && std::fmod(y, 12.0f) > 5 && hash01(wx * 131 + wy * 7) > 0.82f;
        if (window && y > top + 8) c = {0.95f, 0.78f, 0.45f, 1};
    }
    // The rooftop ledge the sniper lies on.
    if (v > 0.9f) c = {0.07f, 0.07f, 0.09f, 1};
    return c;
}

Painter backdrop() {
    Painter p = canvas(BackdropWidth, BackdropHeight);
    p.fillAll([](Vec2 q) { return backdropAt(q.x, q.y); });
    return p;
}

// The age-rating badges of the health advice, 160 x 200: the age in white block figures with a
// plus on a rounded tile of the rating's colour.
constexpr int BadgeWidth = 160, BadgeHeight = 200;

// Which of the seven strokes a figure lights: top, upper right, lower right, bottom, lower
// left, upper left, middle.
constexpr unsigned char figureStrokes(char figure) {
    switch (figure) {
    case '1':
        return 0b0000110;
    case '2':
        return 0b1011011;
    case '6':
        return 0b1111101;
    case '8':
        return 0b1111111;
    default:
        return 0;
    }
}

Painter ageBadge(const char* age, Color tile) {
    constexpr float W = 30, H = 60, Stroke = 6, Gap = 14, Top = 50;
    Painter p = canvas(BadgeWidth, BadgeHeight);
    const Vec2 middle{BadgeWidth / 2.0f, BadgeHeight / 2.0f};
    p.fill([&](Vec2 q) { return shapes::box(q, middle, middle - Vec2(4), 22); }, Color::white);
    p.fill([&](Vec2 q) { return shapes::box(q, middle, middle - Vec2(12), 16); }, tile);
    const int figures = static_cast<int>(std::char_traits<char>::length(age));
    const float width = (figures + 1) * W + figures * Gap;
    float left = (BadgeWidth - width) / 2;
    std::vector<std::pair<Vec2, Vec2>> strokes;
    for (int i = 0; i < figures; ++i, left += W + Gap) {
        const Vec2 corner[6] = {{left, Top},         {left + W, Top}, {left + W, Top + H / 2},
                                {left + W, Top + H}, {left, Top + H}, {left, Top + H / 2}};
        const unsigned char lit = figureStrokes(age[i]);
        const std::pair<int, int> ends[7] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}};
        for (int s = 0; s < 7; ++s)
            if (lit & (1u << s)) strokes.push_back({corner[ends[s].first], corner[ends[s].second]});
    }
    const Vec2 plus{left + W / 2, Top + H / 2};
    strokes.push_back({plus - Vec2(W / 2, 0), plus + Vec2(W / 2, 0)});
    strokes.push_back({plus - Vec2(0, W / 2), plus + Vec2(0, W / 2)});
    p.fill(
        [&](Vec2 q) {
            float d = 1e9f;
            for (const auto& [a, b] : strokes)
                d = std::min(d, shapes::segment(q, a, b, Stroke / 2));
            return d;
        },
        Color::white);
    // A rule under the figures, as rating badges carry.
    p.fill([&](Vec2 q) { return shapes::box(q, {middle.x, 150}, {50, 4}, 4); }, Color::white);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    bool saved = save(out / "Scope" / "Crosshair.png", crosshair()) &&
                 save(out / "Scope" / "Reticle.png", scopeView(1)) &&
                 save(out / "Menu" / "Backdrop.png", backdrop()) &&
                 save(out / "Touch" / "ZoomRing.png", zoomRing()) &&
                 save(out / "Touch" / "ZoomLens.png", zoomLens()) &&
                 save(out / "Privacy" / "Age8.png", ageBadge("8", {0.22f, 0.62f, 0.33f, 1})) &&
                 save(out / "Privacy" / "Age12.png", ageBadge("12", {0.18f, 0.48f, 0.80f, 1})) &&
                 save(out / "Privacy" / "Age16.png", ageBadge("16", {0.87f, 0.58f, 0.13f, 1})) &&
                 save(out / "Privacy" / "Age18.png", ageBadge("18", {0.80f, 0.25f, 0.22f, 1}));
    for (int model = 1; model <= 4 && saved; ++model) {
        const std::string n = std::to_string(model);
        saved = save(out / "Rifles" / ("Rifle" + n + ".png"), rifleSideView(model)) &&
                (model == 1 || save(out / "Scope" / ("Reticle" + n + ".png"), scopeView(model)));
    }
    for (const StreetPicture& s : streetPictures())
        saved = saved && save(out / "Street" / (s.name + ".png"), s.picture);
    if (!saved) {
        std::fprintf(stderr, "make_pictures: could not write to %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
