#include "engine/render/gl_context.h"

#include <SDL.h>

namespace engine {

bool glContextCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

} // namespace engine
