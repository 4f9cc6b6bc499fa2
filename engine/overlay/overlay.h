#pragma once
// The immediate-mode overlay drawn over the game each frame: components' onOverlay drawings
// (overlay_draw.h), the on-screen touch controls among them, and the debug inspector, which F1
// opens and closes. Add it after the renderer, so it draws over the 3D frame:
//
//     Window& window = engine.addModule<Window>(engine, WindowOptions{});
//     engine.addModule<Renderer>(engine, window);
//     engine.addModule<Overlay>(engine, window);

#include "engine/core/engine_module.h"
#include "engine/platform/window.h"

#include <memory>

namespace engine {

class Engine;
class SceneObject;

class Overlay : public EngineModule, public DrawnPart {
public:
    // Starts in the window's GL context, which must outlive the overlay. Missing fonts or a GL
    // failure are logged; the overlay then draws with a plain font, or not at all.
    Overlay(Engine& engine, Window& window);
    ~Overlay() override;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    bool inspectorOpen() const;
    void setInspectorOpen(bool open);
    void inspect(SceneObject& object); // opens the inspector with the object selected

    // Whether the overlay's own windows are under the pointer or take typed text, so that the game
    // can leave those clicks and keys alone.
    bool usesPointer() const;
    bool usesKeyboard() const;

    void render() override; // one overlay frame over what the renderer drew; nothing while minimised
    // Runs the overlay's frame (the drawings, the inspector): changed while it draws anything, and
    // on the frame after, which clears it.
    bool changedSinceShown() override;

private:
    struct State;
    std::unique_ptr<State> state_;

    void buildFonts(); // the font atlas with every Chinese character asked for so far, uploaded
    void runFrame();   // the frame's drawings, from the hooks and the inspector
};

} // namespace engine
