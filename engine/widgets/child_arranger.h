#pragma once
// Widgets that place their own children (slider fill and handle, scroll-bar handle, scroll-view
// content) take this second base; the layout calls it once the widget's rect is known and
// before its children lay out.

#include "engine/widgets/rect.h"

namespace engine {

class ChildArranger {
public:
    virtual ~ChildArranger() = default;
    // `local` is the widget's own rect in its own space, canvas units.
    virtual void arrangeChildren(const Rect& local) = 0;
    // True when the children draw and take the pointer only inside this widget's rect.
    virtual bool clipsChildren() const { return false; }
};

} // namespace engine
