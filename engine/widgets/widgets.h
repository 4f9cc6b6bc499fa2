#pragma once
// The widget system: lays out every canvas for the screen size Input reports, sends pointer
// events, and gathers the frame's triangles for a renderer. It draws nothing itself, so runs
// without a window add it alone and still lay out and click:
//
//     Widgets::of(engine);                                  // headless
//     engine.addModule<WidgetRenderer>(engine, window);     // windowed: draws too (after Renderer)

#include "engine/core/engine_module.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect.h"
#include "engine/widgets/visual.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class GlyphAtlas;
class Picture;
class PointerDispatch;
class WidgetMesh;

// A visual in draw order, as the last layout found it.
// The layout outlives the frame it was made in (the next frame's input asks it before the next
// layout), so it holds its visuals as Refs and skips those gone since.
struct PlacedVisual {
    Ref<Visual> visual;
    VisualFrame frame;
    std::optional<Rect> clip;  // pixels, min at the top-left: the scroll views above it
    bool interactable = true;  // every transparency group above allows the pointer
    bool blocksPointer = true; // no transparency group above lets the pointer through
};

class Widgets : public EngineModule {
public:
    // The engine's Widgets, added on first use (call it outside the modules' hooks, as Input::of).
    static Widgets& of(Engine& engine);

    explicit Widgets(Engine& engine);
    ~Widgets() override;
    Widgets(const Widgets&) = delete;
    Widgets& operator=(const Widgets&) = delete;

    // Resolves every rect under the active canvases, lowest sort order first, and lists their
    // visuals in draw order. The frame does it once, in its late step, before the pointer events;
    // the drawing uses the same layout. Code that changed a layout and wants its rects at once
    // may call it too.
    void layout();
    const std::vector<PlacedVisual>& placed() const { return placed_; }

    // The topmost visual that takes the pointer at a screen point, or null.
    const PlacedVisual* hit(Vec2 pixels) const;

    // Every placed visual's triangles, in draw order.
    void buildMesh(WidgetMesh& mesh);

    GlyphAtlas& glyphs();
    // A picture by name, through the renderer's picture store; null without a renderer.
    std::shared_ptr<Picture> picture(const PictureRef& ref);

    void lateFrame() override; // layout, then the frame's pointer events

private:
    struct Walk;
    void walk(SceneObject& object, const Walk& above, bool canvasRoot);

    Engine& engine_;
    std::unique_ptr<GlyphAtlas> glyphs_; // made on first use: headless runs without text need no fonts
    std::unique_ptr<PointerDispatch> pointers_;
    std::vector<PlacedVisual> placed_;
    std::vector<Canvas*> canvases_; // the last layout's, kept for its room
};

} // namespace engine
