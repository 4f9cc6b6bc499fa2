// make_pictures OUTDIR: draws the rifle's crosshair and scope pictures into OUTDIR/Scope/ as PNG.
// Both are white-on-clear or black-on-clear shapes measured in their own pixels, with edges
// smoothed over about one pixel, so they stay crisp when the overlay scales them.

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

bool save(const std::filesystem::path& file, int size, const std::function<Rgba(float, float)>& paint) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            const float channels[] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
        }
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4) != 0;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Scope";
    if (!save(out / "Crosshair.png", 64, crosshair) || !save(out / "Reticle.png", 1024, scope)) {
        std::fprintf(stderr, "make_pictures: could not write to %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
