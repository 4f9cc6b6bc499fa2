#pragma once
// A widget that draws: the common part of Image and Text. It draws into its object's rect (the
// parent's when the object has no RectLayout) and, as a raycast target, takes the pointer there.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect.h"

namespace engine {

class Widgets;
class WidgetMesh;

// Where and how a visual draws in this frame.
struct VisualFrame {
    Rect local; // own space, canvas units
    Placement2D toCanvas;
    CanvasFrame canvas;
    float alpha = 1; // of the transparency groups above, multiplied
};

class Visual : public Component {
public:
    Color color = Color::white; // multiplies the picture or the glyphs
    bool raycastTarget = true;  // takes the pointer where it draws

    // A run-time multiplier on the colour (buttons tint their visual with it); white by default.
    void setTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    // The colour drawn: colour, tint and the groups' alpha multiplied.
    Color shownColor(const Color& base, float alpha) const;

    // Adds this visual's triangles for the frame; the mesh's placement is already set.
    virtual void draw(WidgetMesh& mesh, Widgets& widgets, const VisualFrame& frame) = 0;

private:
    Color tint_ = Color::white;
};

} // namespace engine
