#pragma once
// Whole-screen pictures taken when the frame is complete: after every module that draws has
// drawn (3D, canvases, overlay), before the window shows it. Add it as the last module that
// renders.
//
//     ScreenCapture::of(engine)->request([](std::shared_ptr<Picture> screen) { ... });

#include "engine/core/engine_module.h"
#include "engine/platform/window.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Picture;
class Renderer;

class ScreenCapture : public EngineModule, public DrawnPart {
public:
    using Done = std::function<void(std::shared_ptr<Picture>)>;

    ScreenCapture(Window& window, Renderer& renderer);
    ~ScreenCapture() override;
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The engine's capture module; null where nothing is drawn (headless runs).
    static ScreenCapture* of(const Engine& engine);

    // `done` gets the picture of the frame being made (or of the next one when this one was
    // already drawn), once it is complete. A frame with a request is always drawn.
    void request(Done done);

    void render() override;
    bool changedSinceShown() override { return !pending_.empty(); }

private:
    Window& window_;
    Renderer& renderer_;
    std::vector<Done> pending_;
};

} // namespace engine
