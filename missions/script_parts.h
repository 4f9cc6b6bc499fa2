#pragma once
// What the mission scripts do to the people and vehicles they stage, each a no-op for a missing
// object or part: measure, show and hide, play a clip at a path speed, hold a delay until the
// first shot, raise the win from the kill score, and list the living people under an object.

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace mission_script {

// Active, and not on its way out: a killed person goes inactive at once.
bool alive(const engine::SceneObject* object);
// World units between the two objects; false, and `d` untouched, when one is missing.
bool measure(const engine::SceneObject* a, const engine::SceneObject* b, float& d);
void show(engine::SceneObject* object, bool shown);
// Sets the speed of the object's path follower.
void setPathSpeed(engine::SceneObject* object, float speed);
// Plays `clip` on the object and sets its path follower to `speed`.
void stage(engine::SceneObject* object, std::string_view clip, float speed);
// Lowers `delay` by the frame time, but only once the first shot has been fired.
void countDownAfterShot(float& delay);
// Raises the referee's `completed` once the kill score has reached `score`.
void winAt(int score);
// Appends `root` and its descendants that are alive people whose death scores (an enabled
// DamageManager or DamageManager3; a DamageManager2 death leaves the score alone, so it is no
// step towards a win); a hidden branch is left out whole.
void appendPeopleIn(engine::SceneObject* root, std::vector<engine::SceneObject*>& out);

} // namespace mission_script
