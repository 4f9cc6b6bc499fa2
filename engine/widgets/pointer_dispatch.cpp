/*
 * Once a frame, dispatch feeds the fingers and the hovering mouse through update, then sends the
 * wheel and clears fingers that are gone. update finds the target by walking up from the topmost
 * visual, moves the hover first and then reports the press, drag or release, so a target hears
 * enter before down. The hover and press counts live on the targets and are shared by all
 * pointers, so each rise needs its matching fall.
 */
#include "engine/widgets/pointer_dispatch.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widgets.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

bool anyTarget(const PointerTarget&) {
    return true;
}

} // namespace

// Only the topmost visual is tried: when the hit is not interactable the answer is null, even if a
// live target lies beneath.
PointerTarget* PointerDispatch::targetAt(Vec2 pixels, bool (*wants)(const PointerTarget&)) const {
    const PlacedVisual* hit = widgets_.hit(pixels);
    const Visual* visual = hit ? hit->visual.get() : nullptr;
    if (!visual || !hit->interactable) return nullptr;
    for (SceneObject* o = &visual->object(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && t->isLive() && wants(*t)) return t;
        // A nested canvas does not end the walk; only one with no canvas above it does.
        if (o->getComponent<Canvas>() && (!o->parent() || !o->parent()->getComponentInParent<Canvas>()))
            break;
    }
    return nullptr;
}

void PointerDispatch::setHover(Pointer& p, PointerTarget* target, const PointerEvent& e) {
    // Staying on the same target is silent, which keeps hovers_ in step with the enter and exit
    // calls.
    if (p.hover.get() == target) return;
    if (PointerTarget* old = p.hover.get()) {
        // Counts change before the hooks run, so hovered() inside onPointerExit is already false
        // unless another pointer is still over the target.
        --old->hovers_;
        old->onPointerExit(e);
    }
    p.hover = target;
    if (target) {
        ++target->hovers_;
        target->onPointerEnter(e);
    }
}

void PointerDispatch::update(std::int64_t id, Vec2 position, bool began, bool ended, bool held) {
    Pointer& p = pointers_[id];
    p.seen = true;
    PointerEvent e{id, position, position - p.last, p.pressPosition, 0};
    if (began) {
        // A new press has no earlier position to measure from: a first touch at (300, 200) would
        // otherwise report a move of (300, 200).
        e.delta = {0, 0};
        p.last = position;
    }
    PointerTarget* under = targetAt(position, anyTarget);
    setHover(p, under, e);

    if (began) {
        p.down = true;
        p.dragging = false;
        p.press = under;
        p.pressPosition = e.pressPosition = position;
        p.drag = under && under->takesDrag()
                     ? under
                     : targetAt(position, [](const PointerTarget& t) { return t.takesDrag(); });
        if (under) {
            ++under->presses_;
            under->onPointerDown(e);
        }
    } else if (p.down && held && e.delta != Vec2(0, 0)) {
        // A target that was itself pressed drags from the first move, another one only past the
        // threshold: 6 pixels can still end as a click, 9 start the drag.
        PointerTarget* drag = p.drag.get();
        if (!p.dragging && drag &&
            (drag == p.press.get() || glm::length(position - p.pressPosition) > DragThreshold))
            p.dragging = true;
        if (p.dragging && drag) drag->onPointerDrag(e);
    }
    p.last = position;

    // This is no else of the press above, so a tap that begins and ends within one frame gets
    // down, up and click.
    if (ended && p.down) {
        p.down = false;
        if (PointerTarget* pressed = p.press.get()) {
            --pressed->presses_;
            pressed->onPointerUp(e);
            // A drag that moved something else (a list under a button) is no click.
            bool draggedAway = p.dragging && p.drag.get() != pressed;
            if (!draggedAway && under == pressed) pressed->onPointerClick(e);
        }
        p.press.reset();
        p.drag.reset();
        p.dragging = false;
        // A lifted finger is over nothing, while the mouse goes on hovering after its button is
        // released.
        if (id != Finger::MouseId) setHover(p, nullptr, e);
    }
}

void PointerDispatch::dispatch(const Input& input) {
    for (auto& [id, p] : pointers_)
        p.seen = false;
    bool mouseFinger = false;
    for (const Finger& f : input.fingers()) {
        const bool ended = f.phase == FingerPhase::Ended;
        mouseFinger = mouseFinger || f.id == Finger::MouseId;
        update(f.id, f.position, f.beganThisFrame, ended, !ended);
    }
    if (input.mouseMotion() != Vec2(0, 0)) mouseSeen_ = true;
    // A mouse that came through as a finger has had its update for this frame.
    if (mouseSeen_ && !mouseFinger) update(Finger::MouseId, input.mousePosition(), false, false, false);

    if (float notches = input.scrollWheel(); notches != 0 && mouseSeen_)
        if (PointerTarget* t =
                targetAt(input.mousePosition(), [](const PointerTarget& s) { return s.takesScroll(); })) {
            PointerEvent e{Finger::MouseId, input.mousePosition(), {0, 0}, input.mousePosition(), notches};
            t->onPointerScroll(e);
        }

    // A finger that vanished without lifting (the system cancelled it) leaves its targets too.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        // The mouse entry stays, as it remembers the hover between frames.
        if (p.seen || it->first == Finger::MouseId) {
            ++it;
            continue;
        }
        PointerEvent e{it->first, p.last, {0, 0}, p.pressPosition, 0};
        // A finger that lifted last frame has down false and no hover by now, so it only loses its
        // entry here.
        if (PointerTarget* pressed = p.down ? p.press.get() : nullptr) {
            --pressed->presses_;
            pressed->onPointerUp(e);
        }
        setHover(p, nullptr, e);
        it = pointers_.erase(it);
    }
}

} // namespace engine
