/*
 * Draws a rectangle textured with a picture, or in plain colour without one. Drawing first makes
 * sure the named picture is loaded, then fits the area to the picture's proportions if asked, and
 * last emits either a nine-piece grid or the triangles of the fill. A picture set in code hides
 * the named one and also holds back its loading.
 */
#include "engine/widgets/image.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widgets.h"

namespace engine {

// The loaded picture is kept, so setting null brings the named one back without loading it again.
void Image::setPicture(std::shared_ptr<Picture> made) {
    made_ = std::move(made);
}

std::shared_ptr<Picture> Image::shownPicture() const {
    return made_ ? made_ : loaded_;
}

void Image::loadNamed(Widgets* widgets) {
    // With no Widgets at hand nothing is recorded, so a later draw can still load the picture.
    if (made_ || picture == loadedRef_ || !widgets) return;
    loaded_ = widgets->picture(picture);
    // Recorded even when the load gave null, so a missing picture is not asked for again on every
    // draw; a changed name is.
    loadedRef_ = picture;
}

void Image::setNativeSize() {
    loadNamed(engine().module<Widgets>());
    std::shared_ptr<Picture> p = shownPicture();
    RectLayout* rect = getComponent<RectLayout>();
    if (!p || !rect) return;
    rect->size = {static_cast<float>(p->width()), static_cast<float>(p->height())};
}

void Image::draw(WidgetMesh& mesh, Widgets& widgets, const VisualFrame& frame) {
    loadNamed(&widgets);
    std::shared_ptr<Picture> p = shownPicture();
    // Drops this local pointer and not the member. It also keeps a zero height out of the division
    // for the aspect below.
    if (p && (p->width() <= 0 || p->height() <= 0)) p.reset(); // a broken picture draws as colour
    Rect area = frame.local;
    if (preserveAspect && p) {
        // The largest rectangle of the picture's proportions that fits, centred.
        Vec2 size = area.size();
        float aspect = static_cast<float>(p->width()) / static_cast<float>(p->height());
        // A rect wider than the picture is limited by its height, otherwise by its width: a 300 x
        // 300 rect and a 3:2 picture give 300 x 200.
        Vec2 fitted =
            size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
        area = {area.center() - fitted * 0.5f, area.center() + fitted * 0.5f};
    }
    mesh.setTexture({p.get(), -1});
    const Color shown = shownColor(color, frame.alpha);
    if (p && fillMethod == FillMethod::Whole && slice != Vec4(0, 0, 0, 0)) {
        drawSliced(mesh, *p, area, shown);
        return;
    }
    // One list for every image: drawing is single-threaded, and its room stays from frame to frame.
    static std::vector<Vec2> points;
    fillTriangles(fillMethod, fillAmount, points);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        Vec2 local[3], uv[3];
        for (int k = 0; k < 3; ++k) {
            Vec2 f = points[i + static_cast<std::size_t>(k)];
            local[k] = area.at(f);
            // Fill fractions count from the bottom and v from the picture's top row, so v is
            // turned over.
            uv[k] = {f.x, 1 - f.y};
        }
        mesh.triangle(local, uv, shown);
    }
}

void Image::drawSliced(WidgetMesh& mesh, const Picture& p, const Rect& area, const Color& shown) const {
    const Vec2 pictureSize{static_cast<float>(p.width()), static_cast<float>(p.height())};
    Vec2 low = glm::clamp(Vec2(slice.x, slice.y), Vec2(0), pictureSize);
    Vec2 high = glm::clamp(Vec2(slice.z, slice.w), Vec2(0), pictureSize - low);
    // Corners larger than the rect shrink together, so that they still meet.
    const Vec2 size = area.size();
    // With borders of 30 and 30 in a rect 40 wide, both are multiplied by 40/60 and become 20,
    // which leaves no middle. Each axis shrinks by itself.
    for (int axis = 0; axis < 2; ++axis)
        if (float both = low[axis] + high[axis]; both > size[axis] && both > 0) {
            low[axis] *= size[axis] / both;
            high[axis] *= size[axis] / both;
        }
    const float xs[4] = {area.min.x, area.min.x + low.x, area.max.x - high.x, area.max.x};
    const float ys[4] = {area.min.y, area.min.y + low.y, area.max.y - high.y, area.max.y};
    // Texture borders come from the slice before that shrinking, so a squeezed corner shows its
    // whole art smaller instead of cut off.
    const Vec2 uvLow = glm::clamp(Vec2(slice.x, slice.y), Vec2(0), pictureSize) / pictureSize;
    const Vec2 uvHigh = glm::clamp(Vec2(slice.z, slice.w), Vec2(0), pictureSize) / pictureSize;
    const float us[4] = {0, uvLow.x, 1 - uvHigh.x, 1};
    // Rows go from the bottom of the area to its top, so v goes down from 1 to 0.
    const float vs[4] = {1, 1 - uvLow.y, uvHigh.y, 0}; // v = 0 is the picture's top row
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect piece{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            // A border of zero or a middle squeezed away leaves pieces with no area; they add no
            // geometry.
            if (piece.size().x <= 0 || piece.size().y <= 0) continue;
            mesh.quad(piece, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, shown);
        }
}

REGISTER_COMPONENT(Image,
                   BASE(Visual),
                   FIELD(picture),
                   FIELD(fillMethod),
                   FIELD(fillAmount),
                   FIELD(preserveAspect),
                   FIELD(slice));

} // namespace engine
