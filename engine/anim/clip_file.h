#pragma once
// How a clip is written (assets/anim/PATH.json). Every key is checked; anything wrong is a
// DataError naming the file and the key, and nothing of the clip is kept.
//
//   { "name": "Run",                       // optional: the state name, else the file's last part
//     "length": 0.7,                       // seconds, above 0
//     "wrap": "loop",                      // "once" (default), "loop", "pingPong", "clampForever"
//     "curves": {
//       "Hips": { "position": [[0, [0, 0.95, 0]], [0.35, [0, 0.99, 0]]] },
//       "Hips/ThighL": { "rotation": [[0, [-30, 0, 0]], [0.35, [30, 0, 0]], [0.7, [-30, 0, 0]]] },
//       "": { "scale": [[0, [1, 1, 1]]] } },
//     "events": [ { "time": 0.1, "message": "Footstep", "arg": "left" } ] }
//
// A key is [time in seconds, value]; times lie within 0..length and rise. Positions and scales
// are [x, y, z]; rotations are Euler degrees [x, y, z] or a quaternion [x, y, z, w]. An event's
// arg is optional: text, a number or a bool.

#include "engine/anim/animation_clip.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// Checks a parsed clip document; `file` names it in errors and `fallbackName` is the state name
// when the file gives none. Throws DataError.
AnimationClip parseClip(const nlohmann::json& doc, const std::string& file, const std::string& fallbackName);

} // namespace engine
