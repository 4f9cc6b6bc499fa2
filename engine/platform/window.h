#pragma once
// The game window: an SDL window with an OpenGL ES 3.0 context where available and GL 3.3
// core otherwise (through libepoxy). It pumps the system's events at the start of every frame,
// handles the window's own (quit, resize, minimise, F11 and Alt+Enter for fullscreen) and hands
// every event to its listeners (input, overlay). Headless runs make no Window.

#include "engine/core/engine_module.h"
#include "engine/core/event.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Sniper";
    bool resizable = true;
    bool fullscreen = false;
    bool visible = true; // tests may keep it hidden
    // Frames a second present() keeps to where vertical sync does not: 0 the display's refresh
    // rate (60 where it tells none), below 0 no cap (screenshot runs, tests).
    int frameRate = -1;
    // An unchanged frame is neither drawn nor shown: the game's idle menu then costs nothing to
    // draw. Off where every frame must be drawn (screenshots, tests that read the picture back);
    // only with a frame rate cap, which then paces the skipped frames.
    bool skipUnchangedFrames = false;
};

// A part of what the window shows (the 3D views, the canvases, the overlay) that can tell whether
// its picture changed since the frame shown last. Asked once a frame before anything draws, so it
// prepares that frame's drawing there.
class DrawnPart {
public:
    virtual ~DrawnPart() = default;
    virtual bool changedSinceShown() = 0;
};

class Window : public EngineModule {
public:
    // Opens the window and its context; throws std::runtime_error naming what failed.
    Window(Engine& engine, WindowOptions options);
    ~Window() override;

    int width() const; // drawable size, pixels
    int height() const;
    bool minimized() const;
    // Fullscreen covers the display with the window; leaving gives back its size and place.
    bool fullscreen() const;
    void setFullscreen(bool on);
    bool closeRequested() const;
    bool gles() const; // true when the context is OpenGL ES

    SDL_Window* sdlWindow() const;
    void* glContext() const;

    // Every event pumped, in order, after the window has looked at it.
    Event<const SDL_Event&> events;

    void pollInput() override; // pumps the events
    void render() override;    // asks the drawn parts, before they draw, whether the frame changed

    // Parts watched until unwatched; a part that draws without being watched cannot be skipped.
    void watch(DrawnPart& part);
    void unwatch(DrawnPart& part);
    // Whether this frame is drawn and shown: every frame while drawing is on, unless unchanged
    // frames are skipped, and then the first, any after an event (input, a resize, the window
    // uncovered) and any that a watched part changed.
    bool drawingThisFrame() const;
    // Off, no frame is drawn or shown whatever changed, while everything else in the frame runs
    // as ever: a run that keeps only some frames (screenshots, checks of a picture) plays the
    // ones between undrawn. On again, the next frame is drawn. On at first.
    void setDrawing(bool on);
    // Shows the frame drawn, then waits as long as the frame rate asks; the main loop calls it
    // after each frame.
    void present();

private:
    struct State;
    State* state_;
};

} // namespace engine
