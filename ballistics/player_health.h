#pragma once
// The player's health: enemy bullets lower it and shake the view; at 0 the mission is lost.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "rifle/player_health_statics.h"

namespace engine {
class SceneObject;
}

class PlayerHealth : public engine::Component, public PlayerHealthStatics {
public:
    bool once = false;                       // not used
    engine::Ref<engine::SceneObject> shaker; // carries the view's camera shake

    static constexpr float ShakeSeconds = 0.02f;

    void ApplyDamage(int i);

private:
    void onStart() override;
};
