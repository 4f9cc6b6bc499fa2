#pragma once
// A button that relays the pointer going down on it, coming over it and being released to three
// lists of calls set in data (an on-screen control that acts on press rather than on click).

#include "engine/core/object_action.h"
#include "engine/widgets/pointer_target.h"

#include <vector>

// The pointer hooks under other names, so that GameButton's lists can take the hooks' names.
class GameButtonPointer : public engine::PointerTarget {
protected:
    virtual void pointerDown() = 0;
    virtual void pointerEnter() = 0;
    virtual void pointerUp() = 0;

private:
    void onPointerDown(const engine::PointerEvent&) override { pointerDown(); }
    void onPointerEnter(const engine::PointerEvent&) override { pointerEnter(); }
    void onPointerUp(const engine::PointerEvent&) override { pointerUp(); }
};

class GameButton : public GameButtonPointer {
public:
    std::vector<engine::ObjectAction> onPointerDown;
    std::vector<engine::ObjectAction> onPointerEnter;
    std::vector<engine::ObjectAction> onPointerUp;

private:
    void pointerDown() override { engine::invokeAll(onPointerDown); }
    void pointerEnter() override { engine::invokeAll(onPointerEnter); }
    void pointerUp() override { engine::invokeAll(onPointerUp); }
};
