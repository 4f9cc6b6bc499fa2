#pragma once
// The bot's hands in a mission: it looks for the people the mission wants shot, turns the view
// to them with a thumb on the look pad, raises the scope and steps its magnification to the
// distance, leads a walker by the bullet's flight and fires through the rifle holder once the
// crosshair sits on the head (or the chest, when only that is open), the path is clear of
// everyone else, and the rifle lets it (cooled down, bolt worked, reloaded). It never moves a
// bullet, never sets a component's state, never calls a death handler: what it does, a player
// could do with the same controls.

#include "app/autoplay_targets.h"
#include "app/bullet_flight.h"
#include "app/look_finger.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Collider;
class Engine;
class SceneObject;
} // namespace engine
class Gun;
class GunHanddle;

class AutoplayMarksman {
public:
    explicit AutoplayMarksman(engine::Engine& e) : e_(e), thumb_(e) {}

    // The hands for the frame about to run.
    void play();
    // Hands off the controls.
    void stop() { thumb_.lift(); }

    int shots() const { return shots_; }

private:
    struct Person {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::Collider> head, chest; // where a bullet wounds
        bool chestNow = false;                     // the head gave no clear shot: the chest
        engine::Vec3 lastFeet{0};
        engine::Vec3 velocity{0}; // world units per second, smoothed
        bool tracked = false;
        int blockedFrames = 0; // ready to fire, on the mark, and the path not clear
    };

    Gun* takeRifle(); // the current rifle of the scene's holder, once it has one
    // Keeps the person followed, or picks another; false when there is nobody to shoot.
    bool choose(engine::Vec3 eye, engine::Vec3 forward);
    void follow();
    // One frame of aiming at the chosen person; fires when the shot is good.
    void aimAndFire(GunHanddle& holder, Gun& gun, const engine::Camera& view, engine::Vec3 eye,
                    engine::Vec3 forward);
    bool rifleReady(const Gun& gun) const;
    bool bulletInFlight() const;

    engine::Engine& e_;
    LookFinger thumb_;
    AutoplayTargets rules_;
    engine::Ref<GunHanddle> holder_;
    std::optional<BulletFlight> flight_;
    const Gun* flightOf_ = nullptr; // the rifle flight_ was read for
    int lookAgainIn_ = 0;           // frames until the scene is searched again for a rifle
    Person target_;
    std::vector<engine::SceneObject*> wanted_, gunmen_;
    int shots_ = 0;
};
