#pragma once
// A clickable widget: tints its visual by state and, on a click, makes the calls its data lists
// and then tells its listeners.
//
//     Subscription s = button->onClick.listen([] { startMission(); });
//     "Button": { "clickActions": [ { "target": "@referee", "call": "ResumeButton" } ] }

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object_action.h"
#include "engine/core/ref.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/visual.h"

namespace engine {

class Button : public PointerTarget {
public:
    bool interactable = true;         // false: no clicks, and the disabled tint
    Ref<Visual> target;               // the visual tinted; null: the first on this object
    Color normalColor = Color::white; // tints, multiplied onto the visual's colour
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    std::vector<ObjectAction> clickActions; // made on a click while interactable, in order
    Event<> onClick;                        // after the click's actions

    // Clicks as a player would; does nothing while not interactable.
    void click();

protected:
    void onFrame() override;
    void onPointerClick(const PointerEvent& e) override;
};

} // namespace engine
