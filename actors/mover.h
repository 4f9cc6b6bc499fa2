#pragma once
// Walks its character to the object tagged "destination" with the navigation agent on the same
// object, and holds it while the gunmen are attacking (Attackers::attack): the agent is off then,
// so the walker stands to shoot, and on again with the walk resumed once the flag drops.
// Disabling the Mover stops the walker the same way.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class NavAgent;
class SceneObject;
} // namespace engine

class Mover : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Destination; // found by its tag "destination" at start

    // World units the destination may move before the walk is sent there again.
    static constexpr float Resend = 0.5f;

private:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    engine::NavAgent* agent() const;

    bool sent_ = false; // the agent heads for sentTo_
    engine::Vec3 sentTo_{0, 0, 0};
};
