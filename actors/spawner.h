#pragma once
// Walkers made on a timer at spawn points: every 5 seconds of game time one `enemyspawn` at one
// of the first five `points`, chosen at random (among fewer when fewer are given), running
// ("RunForward") from the start. `spawnerstatic` is the same behaviour under its own name.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class spawner : public engine::Component {
public:
    engine::TemplateRef enemyspawn;                       // the walker made, with an animation
    float timer = 5;                                      // seconds to the next walker; 5 at start
    std::vector<engine::Ref<engine::SceneObject>> points; // spawn points; past the fifth unused
    int i = 0;                                            // the point chosen last

private:
    void onStart() override;
    void onFrame() override;
    void spawnOne();
};

class spawnerstatic : public spawner {};
