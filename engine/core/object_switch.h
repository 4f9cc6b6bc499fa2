#pragma once
// Shows some objects and hides others when told to Switch: one screen of a menu handing over to
// the next by data ("clickActions": [{"target": "@self", "call": "Switch"}]). It sits on an
// object that stays active (the button itself), since a hidden object hears no messages.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {

class ObjectSwitch : public Component {
public:
    std::vector<Ref<SceneObject>> show; // activated by Switch
    std::vector<Ref<SceneObject>> hide; // deactivated by Switch, first

    void Switch();
};

} // namespace engine
