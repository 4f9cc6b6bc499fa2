/*
 * Walks each root canvas from the top down, resolves its rects and appends its visuals to one flat
 * list in draw order. That list is the shared state: drawing reads it forwards, hit testing
 * backwards, and both skip visuals that have gone or been turned off since. Each frame's late step
 * rebuilds it before the pointer events are dispatched, so they meet the current placement. What a
 * parent passes down, such as alpha, clip and pointer flags, travels by value in a Walk, so
 * siblings can't affect each other.
 */
#include "engine/widgets/widgets.h"

#include "engine/core/engine.h"
#include "engine/core/small_sort.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/render/renderer.h"
#include "engine/widgets/child_arranger.h"
#include "engine/widgets/glyph_atlas.h"
#include "engine/widgets/pointer_dispatch.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widget_mesh.h"

namespace engine {

// What a subtree inherits from above.
struct Widgets::Walk {
    Rect local;
    Placement2D toCanvas;
    CanvasFrame canvas;
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    std::optional<Rect> clip;
};

Widgets& Widgets::of(Engine& engine) {
    return engine.moduleOrAdd<Widgets>();
}

Widgets::Widgets(Engine& engine) : engine_(engine), pointers_(std::make_unique<PointerDispatch>(*this)) {
    // Input comes first so that its late step settles the frame's events before ours reads them.
    // A finger that goes down on a widget is the widget's, not the on-screen controls' beneath.
    Input::of(engine).touchControls().coveredAt = [this](Vec2 pixels) { return hit(pixels) != nullptr; };
}

Widgets::~Widgets() {
    // The callback captures `this`, so it must not outlive this object. Input is looked up without
    // being added, since it may no longer be there.
    if (Input* input = engine_.module<Input>()) input->touchControls().coveredAt = nullptr;
}

GlyphAtlas& Widgets::glyphs() {
    if (!glyphs_) glyphs_ = std::make_unique<GlyphAtlas>(engine_.log());
    return *glyphs_;
}

std::shared_ptr<Picture> Widgets::picture(const PictureRef& ref) {
    Renderer* renderer = engine_.module<Renderer>();
    return renderer ? renderer->picture(ref) : nullptr;
}

void Widgets::layout() {
    placed_.clear();
    canvases_.clear();
    for (Canvas* c : engine_.live<Canvas>()) {
        // A canvas below another one is no root: the outer canvas's walk reaches it, and listing
        // it too would place its visuals twice. The search starts at the parent so that a canvas
        // doesn't find itself.
        SceneObject* parent = c->object().parent();
        if (!c->isDestroying() && !(parent && parent->getComponentInParent<Canvas>())) canvases_.push_back(c);
    }
    // Stable, so canvases of equal sort order keep their order from the live list.
    stableSortSmall(canvases_, [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const Vec2 screen = Input::of(engine_).screenSize();
    for (Canvas* c : canvases_) {
        c->frame_ = {c->scaleFor(screen), screen};
        Walk top;
        top.local = {{0, 0}, c->frame_.size()};
        top.canvas = c->frame_;
        walk(c->object(), top, true);
    }
}

void Widgets::walk(SceneObject& object, const Walk& above, bool canvasRoot) {
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    Walk here = above;
    if (RectLayout* r = object.getComponent<RectLayout>()) {
        if (canvasRoot) {
            // The canvas's own rect is the whole canvas, whatever its fields say.
            r->place(above.local, above.toCanvas, above.canvas);
            r->resolveAs(above.local, above.toCanvas);
        } else {
            // Needs the parent's resolved rect, which is why parents are walked before children.
            // From here on `here` describes this object's own rect.
            r->place(above.local, above.toCanvas, above.canvas);
            here.local = r->localRect();
            here.toCanvas = r->toCanvas();
        }
    }
    if (auto* g = object.getComponent<TransparencyGroup>(); g && g->isLive()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The two flags below can only be
        // switched off on the way down, never back on.
        here.alpha *= math::clamp01(g->alpha);
        here.interactable = here.interactable && g->interactable;
        here.blocksPointer = here.blocksPointer && g->blocksPointer;
    }
    // Listed before the children, so they draw over their parent, and before the clip below is
    // narrowed, so an object's own visuals aren't cut by its own view.
    for (const auto& c : object.components()) {
        if (!c->isLive()) continue;
        if (auto* v = dynamic_cast<Visual*>(c.get()))
            placed_.push_back({v,
                               {here.local, here.toCanvas, here.canvas, here.alpha},
                               here.clip,
                               here.interactable,
                               here.blocksPointer});
    }
    for (const auto& c : object.components()) {
        if (!c->isLive()) continue;
        auto* arranger = dynamic_cast<ChildArranger*>(c.get());
        if (!arranger) continue;
        // Must run before the children are walked, so that the rects they resolve already reflect
        // the arrangement.
        arranger->arrangeChildren(here.local);
        if (arranger->clipsChildren()) {
            Rect view = here.canvas.toScreen(here.toCanvas.bounds(here.local));
            // A scroll view inside another shows only where both views overlap.
            here.clip = here.clip ? here.clip->intersect(view) : view;
        }
    }
    for (const auto& child : object.childList())
        walk(*child, here, false);
}

// Goes from the last drawn to the first, so the topmost match wins. Neither alpha nor
// `interactable` is considered: a fully faded visual still takes the pointer unless its group lets
// it through. The result points into the placed list and is valid only until the next layout.
const PlacedVisual* Widgets::hit(Vec2 pixels) const {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const PlacedVisual& p = *it;
        const Visual* v = p.visual.get();
        if (!v || !v->isLive() || !v->raycastTarget || !p.blocksPointer) continue;
        if (p.clip && !p.clip->contains(pixels)) continue;
        // The clip is tested in pixels, but the rect in its own local space, so the point is taken
        // from screen to canvas and then back through the visual's placement.
        Vec2 local = p.frame.toCanvas.invert(p.frame.canvas.toCanvas(pixels));
        if (p.frame.local.contains(local)) return &p;
    }
    return nullptr;
}

void Widgets::buildMesh(WidgetMesh& mesh) {
    mesh.clear();
    for (const PlacedVisual& p : placed_) {
        Visual* v = p.visual.get();
        if (!v || !v->isLive()) continue; // turned off since the layout
        mesh.setPlacement(p.frame.toCanvas, p.frame.canvas);
        mesh.setClip(p.clip);
        v->draw(mesh, *this, p.frame);
    }
}

void Widgets::lateFrame() {
    layout();
    pointers_->dispatch(Input::of(engine_));
}

} // namespace engine
