/*
 * Scrolls a content rect inside a view by keeping two positions from 0 to 1. Drags and the wheel
 * change only these positions, using the overflow measured by the last layout; arrangeChildren
 * then measures afresh, trades values with the linked bars and moves the content.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/core/component_type.h"

#include <algorithm>

namespace engine {

namespace {

// Takes a bar's value if someone moved it, then shows it where the view stands.
void linkBar(ScrollBar* bar, float& position, float& pushed, float share) {
    if (!bar) return;
    // A negative pushed means the bar has been given nothing yet, so the view's position wins.
    // Later, a bar value unlike the last one pushed wins, and must be read before it is
    // overwritten below.
    if (pushed >= 0 && bar->value != pushed) position = bar->value;
    bar->size = share;
    bar->value = position;
    pushed = position;
}

} // namespace

void ScrollView::arrangeChildren(const Rect& view) {
    verticalPosition = math::clamp01(verticalPosition);
    horizontalPosition = math::clamp01(horizontalPosition);
    RectLayout* c = content.get();
    if (!c) return;
    const Rect box{view.at(c->anchorMin) + c->offsetMin(), view.at(c->anchorMax) + c->offsetMax()};
    overflow_ = glm::max(box.size() - view.size(), Vec2(0, 0));
    linkBar(verticalBar.get(), verticalPosition, pushedVertical_,
            box.size().y > 0 ? std::min(1.0f, view.size().y / box.size().y) : 1);
    linkBar(horizontalBar.get(), horizontalPosition, pushedHorizontal_,
            box.size().x > 0 ? std::min(1.0f, view.size().x / box.size().x) : 1);
    // Adds the target edge minus the present one, so content already in place does not move. With
    // an overflow of 200, position 0.25 puts the content's top 150 above the view's.
    if (vertical) c->position.y += view.max.y + (1 - verticalPosition) * overflow_.y - box.max.y;
    if (horizontal) c->position.x += view.min.x - horizontalPosition * overflow_.x - box.min.x;
}

void ScrollView::onPointerDrag(const PointerEvent& e) {
    const RectLayout* rect = getComponent<RectLayout>();
    if (!rect || !rect->laidOut()) return;
    const Vec2 moved = rect->screenToLocal(e.position) - rect->screenToLocal(e.position - e.delta);
    // The content follows the pointer: pulling it up shows what lies further down.
    if (vertical && overflow_.y > 0)
        verticalPosition = math::clamp01(verticalPosition - moved.y / overflow_.y);
    if (horizontal && overflow_.x > 0)
        horizontalPosition = math::clamp01(horizontalPosition - moved.x / overflow_.x);
}

void ScrollView::onPointerScroll(const PointerEvent& e) {
    // With an overflow of 200 and the default step, a scroll of 1 moves the position by 0.3.
    if (vertical && overflow_.y > 0)
        verticalPosition = math::clamp01(verticalPosition + e.scroll * wheelStep / overflow_.y);
}

REGISTER_COMPONENT(ScrollView,
                   BASE(PointerTarget),
                   FIELD(content),
                   FIELD(horizontal),
                   FIELD(vertical),
                   FIELD(verticalPosition),
                   FIELD(horizontalPosition),
                   FIELD(wheelStep),
                   FIELD(verticalBar),
                   FIELD(horizontalBar));

} // namespace engine
