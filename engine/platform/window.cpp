#include "engine/platform/window.h"

#include "engine/core/engine.h"
#include "engine/platform/frame_pacer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct Window::State {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool closeRequested = false;
    FramePacer pacer{0};
    bool resizable = true;
    bool fullscreen = false;
    SDL_Rect windowed{}; // where the window was before it covered the display
    bool skipUnchanged = false;
    bool drawing = true;
    bool drawingOn = true;        // setDrawing
    bool eventsSinceShown = true; // the first frame is always shown
    std::vector<DrawnPart*> parts;
};

namespace {

enum class ContextKind { Gles30, Core33 };

void requestContext(ContextKind kind) {
    SDL_GL_ResetAttributes();
    if (kind == ContextKind::Gles30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

// The desktop's way of saying the player is back: the window regains focus or is restored; the
// phone says so with its own event.
bool isBackInFront(const SDL_Event& e) {
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return true;
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED);
}

} // namespace

Window::Window(Engine& engine, WindowOptions options) : state_(new State) {
    state_->engine = &engine;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        delete state_;
        throw std::runtime_error("the video system could not start: " + why);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    state_->resizable = options.resizable;

    // ES 3.0 is what phones have; desktop drivers without it get a 3.3 core context instead.
    std::string failures;
    for (ContextKind kind : {ContextKind::Gles30, ContextKind::Core33}) {
        requestContext(kind);
        SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!w) {
            failures += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        SDL_GLContext c = SDL_GL_CreateContext(w);
        if (!c) {
            failures += std::string(kind == ContextKind::Gles30 ? " GL ES 3.0: " : " GL 3.3 core: ") +
                        SDL_GetError() + ";";
            SDL_DestroyWindow(w);
            continue;
        }
        state_->window = w;
        state_->context = c;
        state_->gles = kind == ContextKind::Gles30;
        break;
    }
    if (!state_->context) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        delete state_;
        throw std::runtime_error("no OpenGL context could be made:" + failures);
    }
    // Vertical sync keeps a windowed run from spinning; where a driver refuses or ignores it, the
    // pacer caps the rate instead.
    SDL_GL_SetSwapInterval(1);
    if (options.frameRate >= 0) {
        SDL_DisplayMode mode{};
        int rate = options.frameRate;
        if (rate == 0)
            rate = SDL_GetWindowDisplayMode(state_->window, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
        state_->pacer = FramePacer(rate);
        // Skipped frames come at once; only the pacer keeps them from spinning.
        state_->skipUnchanged = options.skipUnchangedFrames;
        engine.log().info("frames capped at {} a second where vertical sync does not hold them", rate);
    }
    if (options.fullscreen) setFullscreen(true);
    engine.log().info("window {}x{}, {} {}", width(), height(), state_->gles ? "OpenGL ES" : "OpenGL",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Window::~Window() {
    SDL_GL_DeleteContext(state_->context);
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    delete state_;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::fullscreen() const {
    return state_->fullscreen;
}

// Fullscreen is a borderless window over the whole display. The system's own fullscreen mode
// reports the display's size at once but leaves the window as it was where no window manager
// runs, and does not give the old size back on leaving: the game was laid out for one size
// inside another.
void Window::setFullscreen(bool on) {
    if (on == state_->fullscreen) return;
    SDL_Window* w = state_->window;
    if (on) {
        SDL_Rect display{};
        int index = SDL_GetWindowDisplayIndex(w);
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
            state_->engine->log().fail("the window could not go fullscreen: {}", SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(w, &state_->windowed.x, &state_->windowed.y);
        SDL_GetWindowSize(w, &state_->windowed.w, &state_->windowed.h);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowResizable(w, SDL_FALSE);
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
        SDL_RaiseWindow(w);
    } else {
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowResizable(w, state_->resizable ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(w, state_->windowed.w, state_->windowed.h);
        SDL_SetWindowPosition(w, state_->windowed.x, state_->windowed.y);
    }
    state_->fullscreen = on;
}

bool Window::closeRequested() const {
    return state_->closeRequested;
}
bool Window::gles() const {
    return state_->gles;
}
SDL_Window* Window::sdlWindow() const {
    return state_->window;
}
void* Window::glContext() const {
    return state_->context;
}

void Window::pollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) state_->closeRequested = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
            state_->closeRequested = true;
        if (e.type == SDL_KEYDOWN && isFullscreenToggle(e.key)) setFullscreen(!fullscreen());
        if (isBackInFront(e)) state_->engine->cameToForeground();
        state_->eventsSinceShown = true;
        events.emit(e);
    }
}

void Window::render() {
    State& s = *state_;
    bool changed = !s.skipUnchanged || s.eventsSinceShown;
    // Every part is asked: asking prepares its drawing.
    for (DrawnPart* part : s.parts)
        if (part->changedSinceShown()) changed = true;
    s.drawing = changed && s.drawingOn;
}

void Window::watch(DrawnPart& part) {
    state_->parts.push_back(&part);
}

void Window::unwatch(DrawnPart& part) {
    std::erase(state_->parts, &part);
}

bool Window::drawingThisFrame() const {
    return state_->drawing;
}

void Window::setDrawing(bool on) {
    // What shows is older than what the undrawn frames made: the next frame is drawn.
    if (on && !state_->drawingOn) state_->eventsSinceShown = true;
    state_->drawingOn = on;
}

void Window::present() {
    if (state_->drawing) {
        SDL_GL_SwapWindow(state_->window);
        state_->eventsSinceShown = false;
    }
    const FramePacer::Clock::duration wait = state_->pacer.waitAfterFrame(FramePacer::Clock::now());
    if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

} // namespace engine
