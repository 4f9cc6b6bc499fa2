#pragma once
// Draws the 3D world into the window each frame: the sun's shadow map once, then every enabled
// camera in draw order (Camera::drawOrder), each with its clear, its layers and its cull
// distances. Objects are the MeshRenderers on active objects with a MeshShape, lit by the scene's
// Lights and shaded by its RenderSettings (defaults without one).
//
// Typical set-up of a windowed run:
//     Window& window = engine.addModule<Window>(engine, WindowOptions{});
//     Renderer& renderer = engine.addModule<Renderer>(engine, window);
//     ... engine.frame(realDelta); window.present();

#include "engine/core/engine_module.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"
#include "engine/platform/window.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Picture;

// What the last frame cost: every draw call made (sky, shadow and scene passes) and the
// triangles they submitted.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer : public EngineModule, public DrawnPart {
public:
    // Prepares programs and buffers in the window's GL context; the window outlives the renderer.
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render() override; // the frame; nothing while the window is minimised or skips it
    // Any 3D view is drawn anew each frame: what it shows moves with the world.
    bool changedSinceShown() override;

    const RenderStats& stats() const { return stats_; } // of the last frame drawn
    Vec2 frameSize() const;                             // pixels being drawn into

    // The frame drawn so far (before the window presents it), top row first.
    std::shared_ptr<Picture> capture() const;

    // A material's picture, pictures/PATH.png in the data folder or else in the generated one,
    // read once; null when it is missing or broken (logged the first time).
    std::shared_ptr<Picture> picture(const PictureRef& ref);

private:
    struct Gpu;
    void drawFrame();

    Engine& engine_;
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    RenderStats stats_;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures_;
    bool warnedSuns_ = false;
    bool hadCameras_ = true; // so that the first frame clears
};

} // namespace engine
