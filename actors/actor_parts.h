#pragma once
// The parts of a scene object that the traffic and crowd behaviours drive: its path follower and
// its animation. Each is a no-op or null for a missing object or part.

#include <string_view>

namespace engine {
class SceneObject;
}
class BezierMover;

BezierMover* moverOn(engine::SceneObject* object);
// Plays the animation state on the object's animation, if it has one.
void playOn(engine::SceneObject* object, std::string_view state);
