// make_pictures OUTDIR: draws the rifle's crosshair and scope pictures into OUTDIR/Scope/ and the
// menus' backdrop into OUTDIR/Menu/ as PNG. The scope shapes are white-on-clear or black-on-clear,
// measured in their own pixels, with edges smoothed over about one pixel, so they stay crisp when
// the overlay scales them.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

// How much of a pixel a shape at signed distance d (negative inside) covers.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Distance to an axis-aligned box of half sizes (hx, hy) around (cx, cy).
float boxDistance(float x, float y, float cx, float cy, float hx, float hy) {
    const float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

// Paints `over` on top of `under`.
Rgba blend(Rgba under, Rgba over) {
    const float a = over.a + under.a * (1 - over.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float o, float u) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a};
}

bool save(const std::filesystem::path& file, int width, int height, const std::function<Rgba(float, float)>& paint) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const float channels[] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
        }
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool save(const std::filesystem::path& file, int size, const std::function<Rgba(float, float)>& paint) {
    return save(file, size, size, paint);
}

// The hip-fire crosshair: four white ticks around an open middle and a centre dot, each with a
// dark rim so that it reads against sky and ground alike.
Rgba crosshair(float x, float y) {
    constexpr float Size = 64, Mid = Size / 2, Gap = 7, Length = 12, Half = 1.2f, Rim = 1.5f;
    float d = std::hypot(x - Mid, y - Mid) - 1.8f;  // the dot
    const float arm = Gap + Length / 2;
    d = std::min(d, boxDistance(x, y, Mid - arm, Mid, Length / 2, Half));
    d = std::min(d, boxDistance(x, y, Mid + arm, Mid, Length / 2, Half));
    d = std::min(d, boxDistance(x, y, Mid, Mid - arm, Half, Length / 2));
    d = std::min(d, boxDistance(x, y, Mid, Mid + arm, Half, Length / 2));
    const Rgba rim{0.05f, 0.05f, 0.05f, 0.6f * cover(d - Rim)};
    return blend(rim, {1, 1, 1, cover(d)});
}

// The scope: a clear lens in a black tube, darkening towards its rim, with a thin cross, heavy
// posts outside the middle, range dots along the cross and a small red centre point.
Rgba scope(float x, float y) {
    constexpr float Size = 1024, Mid = Size / 2, Lens = Mid - 6, Thin = 1.1f, Post = 6, PostStart = 0.55f * Lens;
    const float r = std::hypot(x - Mid, y - Mid);
    // Tube: opaque outside the lens; the lens edge shades in over its outer tenth.
    const float edge = std::clamp((r - 0.86f * Lens) / (0.14f * Lens), 0.0f, 1.0f);
    Rgba c{0, 0, 0, std::max(edge * edge * 0.85f, 1 - cover(r - Lens))};

    float reticle = std::min(boxDistance(x, y, Mid, Mid, Lens, Thin), boxDistance(x, y, Mid, Mid, Thin, Lens));
    const float postArm = (Lens - PostStart) / 2, postAt = PostStart + postArm;
    reticle = std::min(reticle, boxDistance(x, y, Mid - postAt, Mid, postArm, Post));
    reticle = std::min(reticle, boxDistance(x, y, Mid + postAt, Mid, postArm, Post));
    reticle = std::min(reticle, boxDistance(x, y, Mid, Mid + postAt, Post, postArm));
    reticle = std::min(reticle, boxDistance(x, y, Mid, Mid - postAt, Post, postArm));
    for (int i = 1; i <= 5; ++i) {
        const float step = static_cast<float>(i) * PostStart / 6;
        for (float sign : {-1.0f, 1.0f}) {
            reticle = std::min(reticle, std::hypot(x - Mid - sign * step, y - Mid) - 3.2f);
            reticle = std::min(reticle, std::hypot(x - Mid, y - Mid - sign * step) - 3.2f);
        }
    }
    c = blend(c, {0, 0, 0, cover(reticle)});
    return blend(c, {0.9f, 0.05f, 0.05f, cover(r - 2.6f)});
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
Rgba backdrop(float x, float y) {
    const float v = y / BackdropHeight;  // 0 at the top
    const float horizon = 0.72f;
    // Sky: deep blue overhead to a warm band just above the horizon, and a low sun glow.
    const float t = std::clamp(v / horizon, 0.0f, 1.0f);
    Rgba c{0.05f + 0.55f * t * t * t, 0.07f + 0.22f * t * t, 0.16f + 0.05f * t, 1};
    const float glow = std::exp(-std::pow((x - BackdropWidth * 0.68f) / 160, 2) - std::pow((y - BackdropHeight * horizon) / 60, 2));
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
        const bool window = std::fmod(x, 9.0f) > 3 && std::fmod(y, 12.0f) > 5 && hash01(wx * 131 + wy * 7) > 0.82f;
        if (window && y > top + 8) c = {0.95f, 0.78f, 0.45f, 1};
    }
    // The rooftop ledge the sniper lies on.
    if (v > 0.9f) c = {0.07f, 0.07f, 0.09f, 1};
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    if (!save(out / "Scope" / "Crosshair.png", 64, crosshair) || !save(out / "Scope" / "Reticle.png", 1024, scope) ||
        !save(out / "Menu" / "Backdrop.png", BackdropWidth, BackdropHeight, backdrop)) {
        std::fprintf(stderr, "make_pictures: could not write to %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
