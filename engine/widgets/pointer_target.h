#pragma once
// A component that hears the pointer: a mouse or a finger, each finger its own pointer. The
// pointer goes to the topmost raycast-target visual under it (visual.h); the first enabled
// PointerTarget on that visual's object or above it gets the events, unless a transparency group
// on the way is not interactable. Hooks run in the frame's late step, after the frame's input.
//
//   onPointerEnter / onPointerExit   the pointer came over it / left it (or the finger lifted)
//   onPointerDown / onPointerUp      pressed on it / released after pressing on it (anywhere)
//   onPointerClick                   released over it after pressing on it, without a drag elsewhere
//   onPointerDrag                    moved while pressed: to the pressed target when it takes
//                                    drags, else to the nearest one above that does (a scroll view)
//   onPointerScroll                  the mouse wheel turned over it, when it takes scrolling

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <cstdint>

namespace engine {

struct PointerEvent {
    std::int64_t pointer = 0; // the finger's id; Finger::MouseId for the mouse
    Vec2 position{0, 0};      // pixels, origin top-left
    Vec2 delta{0, 0};         // pixels moved since this pointer's last event
    Vec2 pressPosition{0, 0}; // pixels, where it went down
    float scroll = 0;         // wheel notches, positive away from the player
};

class PointerTarget : public Component {
public:
    bool hovered() const { return hovers_ > 0; }  // some pointer is over it
    bool pressed() const { return presses_ > 0; } // some pointer went down on it and is still down

protected:
    virtual void onPointerEnter(const PointerEvent& /*e*/) {}
    virtual void onPointerExit(const PointerEvent& /*e*/) {}
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
    virtual void onPointerDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerScroll(const PointerEvent& /*e*/) {}

    virtual bool takesDrag() const { return false; }
    virtual bool takesScroll() const { return false; }

private:
    friend class PointerDispatch;
    int hovers_ = 0;
    int presses_ = 0;
};

} // namespace engine
