#pragma once
// A window onto content larger than itself: the content rect (a child of the scroll view)
// moves inside the view's rect, which clips it. Dragging moves the content with the pointer,
// the wheel scrolls it, and linked scroll bars follow and steer it.

#include "engine/core/ref.h"
#include "engine/widgets/child_arranger.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/scroll_bar.h"

namespace engine {

class ScrollView : public PointerTarget, public ChildArranger {
public:
    Ref<RectLayout> content;      // a child of this object
    bool horizontal = false;      // scrolls sideways
    bool vertical = true;         // scrolls up and down
    float verticalPosition = 1;   // 0..1: 1 shows the content's top, 0 its bottom
    float horizontalPosition = 0; // 0..1: 0 shows the content's left edge, 1 its right
    float wheelStep = 60;         // canvas units per wheel notch
    Ref<ScrollBar> verticalBar;   // follows and steers verticalPosition; may be null
    Ref<ScrollBar> horizontalBar; // follows and steers horizontalPosition; may be null

    void arrangeChildren(const Rect& local) override;
    bool clipsChildren() const override { return true; }

protected:
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerScroll(const PointerEvent& e) override;
    bool takesDrag() const override { return true; }
    bool takesScroll() const override { return vertical; }

private:
    Vec2 overflow_{0, 0};       // canvas units by which the content exceeds the view, from the last layout
    float pushedVertical_ = -1; // the values last given to the bars, to tell a drag on them
    float pushedHorizontal_ = -1;
};

} // namespace engine
