#pragma once
// Crosshair and scope pictures drawn over the view: the rifle, the weapon-zoom model and the
// plain crosshair share these. Pictures come from the renderer's picture store, so nothing is
// drawn in runs without a window. The overlay draws above every canvas, so none of them is drawn
// where a screen that takes the pointer (a pause or fail screen, a panel) covers it.

#include "engine/core/math.h"
#include "engine/core/resource_ref.h"

#include <memory>

namespace engine {
class Engine;
class Picture;
} // namespace engine

namespace rifle_overlay {

// The picture a reference names, or null (no renderer, empty reference or no such picture).
std::shared_ptr<engine::Picture> picture(engine::Engine& engine, const engine::PictureRef& ref);
// The frame drawn into, pixels.
engine::Vec2 screen(engine::Engine& engine);

// Whether a widget that takes the pointer covers this point of the screen, pixels.
bool covered(engine::Engine& engine, engine::Vec2 point);

// Draws the picture at its own pixel size in the middle of the screen, white at 0.8 alpha.
void drawCrosshair(engine::Engine& engine, const engine::PictureRef& ref);
// Draws the picture into a square of `side` pixels in the middle of the screen.
void drawCentredSquare(engine::Engine& engine, const engine::PictureRef& ref, float side);

} // namespace rifle_overlay
