#pragma once
// The triangles a frame of widgets is drawn with, in draw order: screen pixels (origin top-left),
// a texture and a clip rectangle per batch. Visuals add triangles in their own space; the mesh
// carries them to the screen through the placement it was given.

#include "engine/core/math.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class Picture;

struct WidgetVertex {
    Vec2 position; // pixels, origin top-left
    Vec2 uv;       // v = 0 is the top row of the picture
    Color color;   // straight alpha
};

// What a batch samples: a picture, a page of the glyph atlas, or (neither) plain white.
struct WidgetTexture {
    const Picture* picture = nullptr;
    int glyphPage = -1;

    friend bool operator==(const WidgetTexture&, const WidgetTexture&) = default;
};

struct WidgetBatch {
    WidgetTexture texture;
    std::optional<Rect> clip; // pixels, min at the top-left; none: the whole screen
    std::size_t first = 0;    // vertex index
    std::size_t count = 0;    // vertices, three per triangle
};

class WidgetMesh {
public:
    void clear();

    // ---- state for the triangles that follow ----
    void setPlacement(const Placement2D& toCanvas, const CanvasFrame& frame);
    void setTexture(WidgetTexture texture) { texture_ = texture; }
    void setClip(std::optional<Rect> clip) { clip_ = clip; }

    // ---- triangles, in the placement's own space ----
    void triangle(const Vec2 (&points)[3], const Vec2 (&uvs)[3], const Color& color);
    // A rectangle whose corners take the uvs at its min and max corners and in between.
    void quad(const Rect& local, Vec2 uvAtMin, Vec2 uvAtMax, const Color& color);
    // A glyph's rectangle, moved to whole pixels when the placement is upright, so that the
    // glyph's pixels land on the screen's and stay sharp.
    void glyphQuad(const Rect& local, Vec2 uvAtMin, Vec2 uvAtMax, const Color& color);

    const std::vector<WidgetVertex>& vertices() const { return vertices_; }
    const std::vector<WidgetBatch>& batches() const { return batches_; }
    // The screen area (pixels²) the triangles of vertices [first, first + count) cover.
    float area(std::size_t first, std::size_t count) const;

private:
    void push(Vec2 pixels, Vec2 uv, const Color& color);
    void openBatch();

    std::vector<WidgetVertex> vertices_;
    std::vector<WidgetBatch> batches_;
    Placement2D toCanvas_;
    CanvasFrame frame_;
    WidgetTexture texture_;
    std::optional<Rect> clip_;
};

} // namespace engine
