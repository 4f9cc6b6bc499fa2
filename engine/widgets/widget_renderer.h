#pragma once
// Draws every active canvas over the frame the Renderer drew (lowest sort order first) and
// under the overlay: batched triangles with alpha blending, pictures and glyph pages as
// textures, scroll views clipped by scissor; on GL ES 3.0 and GL 3.3 core alike. Add it after
// the Renderer and before the Overlay:
//
//     engine.addModule<Renderer>(engine, window);
//     engine.addModule<WidgetRenderer>(engine, window);
//     engine.addModule<Overlay>(engine, window);

#include "engine/core/engine_module.h"
#include "engine/platform/window.h"

#include <memory>

namespace engine {

class Engine;
class Widgets;

class WidgetRenderer : public EngineModule, public DrawnPart {
public:
    // Prepares its program and buffers in the window's context, which must outlive it; a GL
    // failure is logged and the widgets then lay out and click but do not show.
    WidgetRenderer(Engine& engine, Window& window);
    ~WidgetRenderer() override;
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    void render() override; // the canvases; nothing while the window is minimised or skips the frame
    bool changedSinceShown() override; // builds the frame's triangles and compares them

    int drawCalls() const { return drawCalls_; } // of the last frame

private:
    struct Gpu;
    Widgets& widgets_;
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    int drawCalls_ = 0;
    bool built_ = false; // this frame's triangles are built
};

} // namespace engine
