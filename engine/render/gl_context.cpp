/*
 * Asks SDL whether a context is current and which video driver runs; the driver is looked up once,
 * at the first flush.
 */
#include "engine/render/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

namespace engine {

bool glContextCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void flushWhereSwapDoesNot() {
    static const bool offscreen = [] {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::string_view(driver) == "offscreen";
    }();
    if (offscreen) glFinish();
}

} // namespace engine
