/*
 * Drives a real engine and renderer from gtest and reads the results back as pictures. SetUp
 * builds the engine, then the window, then the renderer on top of it. A test adds cameras, lights
 * and shapes, and calls frame() to step the engine and capture what was drawn. whereIs() and
 * sample() share top-left fractions, so the output of one can feed the other, and the colour
 * predicates judge the averaged result. TearDown fails a test whose engine logged an error line.
 */
#include "engine/render/render_test_support.h"

#include "engine/core/mesh_shape.h"
#include "engine/core/scene_object.h"
#include "engine/platform/window.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace render_testing {

using namespace engine;

namespace {

// The GL driver stays loaded for the whole run. Loading it per test is slow, and a driver that is
// unloaded before the sanitizer build's leak check at exit leaves allocations of its own behind
// that the check would blame on us.
class VideoForTheRun : public ::testing::Environment {
public:
    void SetUp() override {
        // ctest sets the driver; a hand-run binary gets the same unless told otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // SDL counts subsystem inits and library loads, so holding one of each here keeps the
        // driver loaded while test windows come and go.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};

// Registration happens during static initialisation, before RUN_ALL_TESTS can run environments.
// gtest owns and deletes the object, so the pointer is never used.
[[maybe_unused]] ::testing::Environment* const videoForTheRun =
    ::testing::AddGlobalTestEnvironment(new VideoForTheRun);

} // namespace

void RenderFixture::SetUp() {
    engine = testing_support::makeTestEngine({.assetsDir = assets.path()});
    WindowOptions options;
    options.visible = false;
    options.title = "render test";
    options.width = windowWidth;
    options.height = windowHeight;
    try {
        window = &engine->addModule<Window>(*engine, options);
    } catch (const std::runtime_error& e) {
        // GTEST_FAIL returns from SetUp, leaving `renderer` null. gtest then skips the test body
        // but still calls TearDown.
        GTEST_FAIL() << "no window: " << e.what();
    }
    renderer = &engine->addModule<Renderer>(*engine, *window);
}

void RenderFixture::copyGameData(std::initializer_list<const char*> entries) const {
    const std::filesystem::path game = testing_support::gameAssets();
    for (const char* entry : entries)
        if (std::filesystem::exists(game / entry))
            std::filesystem::copy(game / entry, assets.path() / entry,
                                  std::filesystem::copy_options::recursive);
}

void RenderFixture::TearDown() {
    // The log belongs to the engine, so it is read before the reset below. `engine` is null if
    // building it threw in SetUp.
    if (engine)
        for (const Log::Line& line : engine->log().captured())
            if (line.level == Log::Level::Error) ADD_FAILURE() << "unexpected error line: " << line.text;
    engine.reset();
}

MeshRenderer* RenderFixture::addShape(const std::string& name, Vec3 position, Vec3 size, Color color,
                                      int layer, const std::string& shape) {
    SceneObject* o = engine->createObject(name);
    o->transform().setPosition(position);
    o->setLayer(layer);
    // The renderer's gather step skips a MeshRenderer whose object has no MeshShape, so both
    // components are needed.
    auto* s = o->addComponent<MeshShape>();
    s->shape = shape;
    s->size = size;
    auto* r = o->addComponent<MeshRenderer>();
    r->color = color;
    return r;
}

Camera* RenderFixture::addCamera(const std::string& name, Vec3 position, Vec3 forward) {
    SceneObject* o = engine->createObject(name);
    o->transform().setPositionAndRotation(position, math::lookRotation(forward));
    return o->addComponent<Camera>();
}

// `direction` is the way the light travels. findSun negates it, so (0, -1, 0) gives a sun straight
// overhead.
Light* RenderFixture::addSun(Vec3 direction) {
    SceneObject* o = engine->createObject("Sun");
    o->transform().setRotation(math::lookRotation(direction));
    auto* l = o->addComponent<Light>();
    l->castShadows = true;
    return l;
}

RenderSettings& RenderFixture::settings() {
    // Later calls return the same component, so changes made by a test add up on one look.
    if (!look) {
        look = engine->createObject("Look")->addComponent<RenderSettings>();
        look->fogMode = FogMode::Off;
    }
    return *look;
}

std::shared_ptr<Picture> RenderFixture::frame() {
    engine->frame(1.0 / 60.0);
    // Nothing here presents the window, so the back buffer still holds the frame just drawn.
    std::shared_ptr<Picture> picture = renderer->capture();
    // SNIPER_TEST_FRAMES=folder keeps every frame a test looked at, for people to look at too.
    if (const char* keep = std::getenv("SNIPER_TEST_FRAMES")) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." +
                           std::to_string(framesTaken_++) + ".png";
        picture->savePng(std::filesystem::path(keep) / name);
    }
    return picture;
}

Vec2 RenderFixture::whereIs(const Camera& camera, Vec3 world) const {
    Vec3 v = camera.worldToViewport(world);
    // The viewport's y grows upward and a picture's downward: a viewport y of 0.75 becomes 0.25.
    return {v.x, 1.0f - v.y};
}

Color sample(const Picture& picture, float u, float v, int radius) {
    // The clamp keeps u = 1 inside: with width 1280 it gives 1280, which becomes column 1279.
    int cx = std::clamp(static_cast<int>(u * static_cast<float>(picture.width())), 0, picture.width() - 1);
    int cy = std::clamp(static_cast<int>(v * static_cast<float>(picture.height())), 0, picture.height() - 1);
    float sum[3] = {0, 0, 0};
    int count = 0;
    // The square is cut off at the picture's edges. Radius 2 covers 25 pixels in the middle but
    // only 9 at a corner, which is why `count` is kept for the average.
    for (int y = std::max(0, cy - radius); y <= std::min(picture.height() - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(picture.width() - 1, cx + radius); ++x) {
            const std::uint8_t* p =
                &picture.pixels()[(static_cast<std::size_t>(y) * picture.width() + x) * 4];
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c] / 255.0f;
            ++count;
        }
    if (count == 0) return Color::black;
    return {sum[0] / count, sum[1] / count, sum[2] / count, 1};
}

bool mostlyRed(const Color& c) {
    // (0.5, 0.3, 0.1) fails, as 0.5 is not above twice 0.3.
    return c.r > 0.35f && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool mostlyGreen(const Color& c) {
    return c.g > 0.25f && c.g > 1.3f * c.r && c.g > 1.3f * c.b;
}
bool mostlyBlue(const Color& c) {
    // Green gets the narrower margin, so a sky-like (0.3, 0.5, 0.6) still counts: 0.6 is above
    // 0.55.
    return c.b > 0.35f && c.b > 1.3f * c.r && c.b > 1.1f * c.g;
}
bool nearlyBlack(const Color& c) {
    // In 8-bit terms 7 of 255 passes (0.027) and 8 does not (0.031).
    return std::max({c.r, c.g, c.b}) < 0.03f;
}
float brightness(const Color& c) {
    // The weights add up to 1, so white gives 1.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
float difference(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace render_testing
