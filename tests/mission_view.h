#pragma once
// What the tests that look at a mission scene from the player's roof share: whether a point is
// in the view, where a person is looked for, and one frame drawn and saved as a picture.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

#include <string>

namespace testing_support {

// Whether `point` lies inside the middle `share` of `camera`'s view, in front of it.
bool inView(const engine::Camera& camera, engine::Vec3 point, float share = 1);

// A person's chest, the middle of what the eye and the scope look for.
engine::Vec3 chest(const engine::SceneObject& person);

// Opens a hidden window of `width` × `height` on `e`, draws `frames` frames of the scene as it
// stands (more than one where the overlay must first learn which characters its font lacks) and
// saves the last as a PNG at `file`, making its folder. Returns the draw calls of that frame.
int drawAndSave(engine::Engine& e, int width, int height, const std::string& file, int frames = 1);

} // namespace testing_support
