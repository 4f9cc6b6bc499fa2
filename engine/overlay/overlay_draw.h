#pragma once
// Drawing over the game, for components' onOverlay: filled rectangles, pictures, labels and
// wrapped text. Screen coordinates are pixels with the origin top-left; what is drawn later lies
// on top. Outside the overlay's frame (headless runs, or outside onOverlay) these draw nothing.
//
//     void Scope::onOverlay() {
//         overlay::fillRect({20, 20, 200, 40}, {0, 0, 0, 0.5f});
//         overlay::label("瞄准 Aim", {28, 26}, 24, Color::white);
//     }

#include "engine/core/math.h"

#include <string_view>

namespace engine {

class Picture;

namespace overlay {

struct Rect {
    float x = 0, y = 0;          // pixels, top-left corner
    float width = 0, height = 0; // pixels
};

// Whether an overlay frame is being drawn now.
bool drawing();

// A rectangle of one colour; rounding is the corner radius in pixels.
void fillRect(const Rect& rect, const Color& colour, float rounding = 0);

// The picture stretched over the rectangle, its pixels multiplied by the draw colour.
void picture(const Picture& picture, const Rect& rect, const Color& tint = Color::white);

// One line of text whose top-left corner is at `position`; size is the line height in pixels.
void label(std::string_view text, Vec2 position, float size, const Color& colour);

// Text wrapped at the rectangle's width and cut off at its bottom edge.
void textArea(std::string_view text, const Rect& area, float size, const Color& colour);

// The size in pixels one line of text takes at a line height (0 x size outside a frame).
Vec2 textSize(std::string_view text, float size);

} // namespace overlay
} // namespace engine
