#include "engine/overlay/overlay.h"

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/overlay/inspector.h"
#include "engine/overlay/internal/overlay_gl.h"
#include "engine/overlay/overlay_fonts.h"
#include "engine/overlay/overlay_glyphs.h"
#include "engine/platform/window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {

namespace {

// Glyphs are rasterised once at this height; labels drawn larger or smaller are scaled from it.
constexpr float FontPixels = 32;
// The inspector's widgets read comfortably at about 18 pixels.
constexpr float WidgetFontScale = 18 / FontPixels;

} // namespace

struct Overlay::State {
    State(Engine& e, Window& w) : engine(e), window(w), inspector(e) {}

    Engine& engine;
    Window& window;
    void* glContext = nullptr; // to tell, when closing, whether the window's context still lives
    ImGuiContext* context = nullptr;
    std::unique_ptr<OverlayGl> gl;
    Inspector inspector;
    bool inspectorOpen = false;
    OverlayGlyphs glyphs;
    Subscription events;
    bool ran = false;      // this frame's drawings are made
    bool drewLast = false; // the frame before drew something
};

void Overlay::buildFonts() {
    State& s = *state_;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    addOverlayFonts(atlas, FontPixels, s.glyphs.ranges(), s.engine.log());
    if (!atlas.Build()) {
        s.engine.log().fail("overlay: the fonts could not be prepared; using the built-in font");
        atlas.Clear();
        atlas.AddFontDefault();
        atlas.Build();
    }
    s.gl->uploadFonts(atlas);
}

Overlay::Overlay(Engine& engine, Window& window) : state_(std::make_unique<State>(engine, window)) {
    // Input must exist before the frame runs: modules cannot be added from inside render().
    Input::of(engine);
    State& s = *state_;
    s.glContext = window.glContext();
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file left in the working folder
    io.LogFilename = nullptr;
    io.FontGlobalScale = WidgetFontScale;
    ImGui::StyleColorsDark();

    io.UserData = &s.glyphs; // text drawing notes the characters the atlas lacks there
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()))
        engine.log().fail("overlay: the window's events cannot reach the overlay");
    s.gl = std::make_unique<OverlayGl>(window.gles());
    buildFonts();
    s.events = window.events.listen([context = s.context](const SDL_Event& e) {
        ImGui::SetCurrentContext(context);
        ImGui_ImplSDL2_ProcessEvent(&e);
    });
    window.watch(*this);
}

Overlay::~Overlay() {
    State& s = *state_;
    s.window.unwatch(*this);
    s.events.reset();
    ImGui::SetCurrentContext(s.context);
    // The engine may have closed the window first; its context then took our GL objects with it.
    if (SDL_GL_GetCurrentContext() != s.glContext) s.gl->abandon();
    s.gl.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(s.context);
}

bool Overlay::inspectorOpen() const {
    return state_->inspectorOpen;
}
void Overlay::setInspectorOpen(bool open) {
    state_->inspectorOpen = open;
}

void Overlay::inspect(SceneObject& object) {
    state_->inspectorOpen = true;
    state_->inspector.select(object);
}

bool Overlay::usesPointer() const {
    ImGui::SetCurrentContext(state_->context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool Overlay::usesKeyboard() const {
    ImGui::SetCurrentContext(state_->context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

void Overlay::runFrame() {
    State& s = *state_;
    s.ran = true;
    ImGui::SetCurrentContext(s.context);
    if (s.glyphs.anyMissing()) buildFonts();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    s.engine.runOverlayHooks();
    if (Input::of(s.engine).keyPressed("f1")) s.inspectorOpen = !s.inspectorOpen;
    if (s.inspectorOpen) s.inspector.draw(s.inspectorOpen);

    ImGui::Render();
}

bool Overlay::changedSinceShown() {
    State& s = *state_;
    if (s.window.minimized()) return false;
    runFrame();
    const bool draws = ImGui::GetDrawData()->TotalVtxCount > 0;
    const bool changed = draws || s.drewLast;
    s.drewLast = draws;
    return changed;
}

void Overlay::render() {
    State& s = *state_;
    if (s.window.minimized()) return;
    if (!s.ran) runFrame();
    s.ran = false;
    if (!s.window.drawingThisFrame()) return;
    ImGui::SetCurrentContext(s.context);
    s.gl->draw(*ImGui::GetDrawData());
}

} // namespace engine
