#pragma once
// Marks a ragdoll with the object a camera should look at: the ragdoll's root unless set.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class AS_RagdollReplace : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LootAtObject; // the root of the hierarchy when not set

private:
    void onStart() override;
};
