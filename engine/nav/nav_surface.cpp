/*
 * Waking a surface creates the Navigation module, which builds at scene load.
 */
#include "engine/nav/nav_surface.h"

#include "engine/nav/navigation.h"

REGISTER_COMPONENT(engine::NavSurface);

namespace engine {

void NavSurface::onWake() {
    Navigation::of(engine());
}

} // namespace engine
