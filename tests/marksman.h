#pragma once
// The player's hands in a mission scene, for tests that play it: raise the scope to its highest
// magnification, turn the view through the look controller until the crosshair lies on a bone of
// a person, and fire through the rifle holder, as a touch on Fire would.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"

namespace testing_support {

class Marksman {
public:
    // Finds the rifle holder of the scene loaded in `e`; false (the test should stop) without one.
    bool takeRifle(engine::Engine& e);
    // Loads `scene` in `e`, lets it settle for 30 frames and takes its rifle; false when either fails.
    bool playFrom(engine::Engine& e, const char* scene);
    // Raises the scope to magnification step `zoomStep` (0 the lowest, -1 the highest) and turns
    // the view over `frames` frames until its centre lies on `point`, followed as `point()` moves.
    template <class Point>
    void aim(Point point, int zoomStep = -1, int frames = 60) {
        zoom(zoomStep);
        for (int i = 0; i < frames; ++i)
            turnTowards(point());
    }
    // Waits for the rifle to be ready, aims at the point `up` above the origin of `bone` of
    // `person` and fires; false when the rifle never got ready or the bone is missing. A moving
    // person is followed while aiming.
    bool shootAt(engine::SceneObject& person, const char* bone, float up);
    // Frames until `person` is down, at most `seconds` of game time (the bullet camera may slow it).
    bool downWithin(engine::SceneObject& person, float seconds = 15);

    GunHanddle* holder = nullptr;
    Gun* gun = nullptr;

private:
    void zoom(int step);
    void turnTowards(engine::Vec3 point); // one frame's turn of the look controller

    engine::Engine* e_ = nullptr;
};

} // namespace testing_support
