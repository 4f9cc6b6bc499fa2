#pragma once
// A clickable widget: tints its visual by state and tells its listeners on a click.
//
//     Subscription s = button->onClick.listen([] { startMission(); });

#include "engine/core/event.h"
#include "engine/core/math.h"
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

    Event<> onClick; // after a click while interactable

    // Clicks as a player would; does nothing while not interactable.
    void click();

protected:
    void onFrame() override;
    void onPointerClick(const PointerEvent& e) override;
};

} // namespace engine
