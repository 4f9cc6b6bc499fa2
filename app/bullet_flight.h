#pragma once
// What a bot needs to know of the rifle's bullets to aim like a player who knows the rifle: how
// fast they fly and whether they drop, read from the bullet template the rifle fires; where to
// aim so that a bullet meets a moving person; and whether a shot's path is clear, the way the
// bullet itself will meet things.

#include "engine/core/math.h"
#include "engine/core/resource_ref.h"
#include "engine/physics/collision.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

class BulletFlight {
public:
    // The flight of bullets made from `bullets`; the bullet's own defaults where the template is
    // silent or missing.
    BulletFlight(engine::Engine& e, const engine::TemplateRef& bullets);

    float speed() const { return speed_; }

    // Where a bullet fired from `muzzle` along the unit `direction` is after `seconds`.
    engine::Vec3 at(engine::Vec3 muzzle, engine::Vec3 direction, float seconds) const;

    // The point to fire at (the bullet's line leaves along it) for a person at `point` moving
    // with `velocity`, a bullet leaving `muzzle` after `delay` seconds; `flight` gets the
    // bullet's time in the air.
    engine::Vec3 aimPoint(engine::Vec3 muzzle, engine::Vec3 point, engine::Vec3 velocity, float delay,
                          float& flight) const;

    // What a shot from `muzzle` along `direction` meets within `seconds` of flight (a person's
    // depth more for a standing one). Clear when the first thing the bullet would strike belongs
    // to `target`; also when it strikes nothing on the way and `leading` (it meets a walker where
    // he will be). Blocked by anyone or anything else struck first, and by a counter-sniper's
    // watch volume it would fly into (that starts his volley) unless he is the target.
    bool clearShot(engine::Vec3 muzzle, engine::Vec3 direction, float seconds,
                   const engine::SceneObject& target, bool leading) const;

private:
    engine::Engine& e_;
    float speed_ = 0;                     // world units per second
    engine::Vec3 gravity_{0};             // world units per second squared, zero without drop
    std::vector<std::string> passedTags_; // tags a bullet flies through (the player's own)
    mutable std::vector<engine::RayHit> hits_;
};
