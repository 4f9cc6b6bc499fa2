#pragma once
// For tests that look at frames: a test engine with a hidden window (SDL's offscreen video on
// Mesa unless the environment names another driver) and the real renderer, helpers to put
// cameras, lights and shapes in it, and loose checks of what a frame shows. Frames are checked
// by structure (which colour is roughly where), never pixel by pixel.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace engine {
class Light;
class RenderSettings;
class Window;
} // namespace engine

namespace render_testing {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A box (or another MeshShape kind) with a MeshRenderer of `color`.
    engine::MeshRenderer* addShape(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                   engine::Color color, int layer = 0, const std::string& shape = "box");
    // A camera at `position` looking along `forward`.
    engine::Camera* addCamera(const std::string& name, engine::Vec3 position, engine::Vec3 forward);
    // A shadow-casting sun shining along `direction`.
    engine::Light* addSun(engine::Vec3 direction);
    // Copies these entries of the game's own data folder ("templates", "anim", ...), those it has,
    // into `assets`; call before SetUp.
    void copyGameData(std::initializer_list<const char*> entries) const;
    // The scene's look, made on first call: fog off so that colours stay as set.
    engine::RenderSettings& settings();

    // Runs one whole engine frame and returns what it drew (also saved in $SNIPER_TEST_FRAMES, if set).
    std::shared_ptr<engine::Picture> frame();
    // Where a world point shows in a frame of `camera`: fractions of width and height from the top-left.
    engine::Vec2 whereIs(const engine::Camera& camera, engine::Vec3 world) const;

    testing_support::TempFolder assets;         // the engine's data folder: tests may put pictures in it
    int windowWidth = 1280, windowHeight = 720; // of the window SetUp opens
    std::unique_ptr<engine::Engine> engine;
    engine::Window* window = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::RenderSettings* look = nullptr;

private:
    int framesTaken_ = 0;
};

// The average colour of a small square of the picture around (u, v), fractions from the top-left.
engine::Color sample(const engine::Picture& picture, float u, float v, int radius = 2);
// Loose colour words, each with a margin: "mostly red" and the like.
bool mostlyRed(const engine::Color& c);
bool mostlyGreen(const engine::Color& c);
bool mostlyBlue(const engine::Color& c);
bool nearlyBlack(const engine::Color& c);
float brightness(const engine::Color& c);
float difference(const engine::Color& a, const engine::Color& b); // the largest channel difference

} // namespace render_testing
