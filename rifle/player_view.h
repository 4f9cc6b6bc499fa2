#pragma once
// Turns its object towards a target once, when the scene starts (a vantage point facing the
// action).

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class PlayerView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;

private:
    void onStart() override;
};
