#pragma once
// Tells that a group of characters has gone: `success` goes up once `characters` is no longer
// active in the scene. The start puts the clock back to normal speed.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class LevelCharacters : public engine::Component {
public:
    static inline bool success = false;          // the group has gone; cleared at start
    engine::Ref<engine::SceneObject> characters; // the group

private:
    void onStart() override;
    void onFrame() override;
};
