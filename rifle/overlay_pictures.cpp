/*
 * Centres crosshair and scope pictures on the frame. Both draw functions look the picture up first
 * and then test the middle of the screen for a covering widget; a missing picture or a covered
 * middle ends the call with nothing drawn.
 */
#include "rifle/overlay_pictures.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/overlay/overlay_draw.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"

namespace rifle_overlay {

std::shared_ptr<engine::Picture> picture(engine::Engine& engine, const engine::PictureRef& ref) {
    engine::Renderer* renderer = engine.module<engine::Renderer>();
    return renderer && !ref.empty() ? renderer->picture(ref) : nullptr;
}

// The renderer's frame size comes first, the input's screen size stands in without a renderer, and
// 1280 by 720 serves when neither module exists.
engine::Vec2 screen(engine::Engine& engine) {
    if (const engine::Renderer* renderer = engine.module<engine::Renderer>()) return renderer->frameSize();
    if (const engine::Input* input = engine.module<engine::Input>()) return input->screenSize();
    return {1280, 720};
}

bool covered(engine::Engine& engine, engine::Vec2 point) {
    const engine::Input* input = engine.module<engine::Input>();
    if (!input) return false;
    const engine::TouchControls& touch = input->touchControls();
    // coveredAt is tested before the call because it may be unset, which counts as uncovered.
    return touch.coveredAt && touch.coveredAt(point);
}

void drawCrosshair(engine::Engine& engine, const engine::PictureRef& ref) {
    std::shared_ptr<engine::Picture> p = picture(engine, ref);
    if (!p || covered(engine, screen(engine) * 0.5f)) return;
    const engine::Vec2 size(static_cast<float>(p->width()), static_cast<float>(p->height()));
    const engine::Vec2 corner = (screen(engine) - size) * 0.5f;
    engine::overlay::picture(*p, {corner.x, corner.y, size.x, size.y}, {1, 1, 1, 0.8f});
}

void drawCentredSquare(engine::Engine& engine, const engine::PictureRef& ref, float side) {
    std::shared_ptr<engine::Picture> p = picture(engine, ref);
    if (!p || covered(engine, screen(engine) * 0.5f)) return;
    // A side of 720 on a 1280 by 720 frame starts at (280, 0), leaving 280 pixels free left and
    // right.
    const engine::Vec2 corner = (screen(engine) - engine::Vec2(side)) * 0.5f;
    engine::overlay::picture(*p, {corner.x, corner.y, side, side});
}

} // namespace rifle_overlay
