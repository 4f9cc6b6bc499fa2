#pragma once
// A picture, or a plain rectangle of its colour when it has none, stretched over its rect. It
// can show only part of itself (a bar, a countdown ring) by a fill amount, and keep the
// picture's proportions.

#include "engine/core/resource_ref.h"
#include "engine/widgets/image_fill.h"
#include "engine/widgets/visual.h"

#include <memory>

namespace engine {

class Picture;

class Image : public Visual {
public:
    PictureRef picture; // assets/pictures/PATH.png; empty: none
    FillMethod fillMethod = FillMethod::Whole;
    float fillAmount = 1;        // 0..1 of the rect shown, by fillMethod
    bool preserveAspect = false; // fit the picture's proportions inside the rect
    // Picture pixels (left, bottom, right, top) kept at one canvas unit each while the middle
    // stretches: frames and panels keep their corners. Zero: the picture stretches whole. Used
    // with FillMethod::Whole only.
    Vec4 slice{0, 0, 0, 0};

    // A picture made in code; it replaces the one `picture` names until set to null.
    void setPicture(std::shared_ptr<Picture> made);
    // The picture drawn: the one set in code, else the one named (null until the first draw or
    // where nothing loads pictures, as in runs without a window).
    std::shared_ptr<Picture> shownPicture() const;
    // Sizes the rect to the picture's pixels, one canvas unit each; nothing without a picture.
    void setNativeSize();

    void draw(WidgetMesh& mesh, Widgets& widgets, const VisualFrame& frame) override;

private:
    void loadNamed(Widgets* widgets); // the picture `picture` names, once per name
    void drawSliced(WidgetMesh& mesh, const Picture& p, const Rect& area, const Color& shown) const;

    std::shared_ptr<Picture> made_;
    std::shared_ptr<Picture> loaded_;
    PictureRef loadedRef_; // what loaded_ was loaded for
};

} // namespace engine
