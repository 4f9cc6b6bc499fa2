/*
 * Plays the rifle in a loaded scene by driving its holder and look controller, with game time
 * passing through runFrames. takeRifle stores the engine, holder and gun that the other methods
 * use, so it or playFrom must succeed first. shootAt then zooms, turns frame by frame and fires,
 * and downWithin waits for the result.
 */
#include "tests/marksman.h"

#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

using namespace engine;

namespace {
constexpr float BulletSpeed = 790; // the rifle's muzzle velocity, world units per second
}

bool Marksman::takeRifle(Engine& e) {
    e_ = &e;
    holder = e.findComponent<GunHanddle>();
    gun = holder ? holder->CurrentGun.get() : nullptr;
    return gun && gun->NormalCamera && gun->FPSmotor;
}

bool Marksman::playFrom(Engine& e, const char* scene) {
    if (!e.scenes().loadNow(scene)) return false;
    runFrames(e, 30);
    return takeRifle(e);
}

// Stepping down once per list entry reaches the lowest magnification from any start, and the climb
// counts from there. With four entries, -1 and 9 both end on step 3.
void Marksman::zoom(int step) {
    if (!gun->Zooming) holder->Zoom();
    const int steps = static_cast<int>(gun->ZoomFOVLists.size());
    const int wanted = step < 0 ? steps - 1 : std::min(step, steps - 1);
    for (int i = 0; i < steps; ++i)
        holder->ZoomAdjust(-1);
    for (int i = 0; i < wanted; ++i)
        holder->ZoomAdjust(1);
}

void Marksman::turnTowards(Vec3 point) {
    FPSController& look = *gun->FPSmotor;
    const Camera& view = *gun->NormalCamera;
    // Both angles are measured from where the camera faces now, so repeated calls correct what is
    // left. Facing +z, a point at (10, 0, 10) from the eye adds 45 degrees of yaw.
    const Vec3 to = point - view.transform().position();
    const Vec3 forward = view.transform().forward();
    const float yaw = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
    const float pitch =
        std::atan2(to.y, std::hypot(to.x, to.z)) - std::atan2(forward.y, std::hypot(forward.x, forward.z));
    look.rotationX += yaw * math::Rad2Deg;
    look.rotationY += pitch * math::Rad2Deg;
    runFrames(*e_, 1);
}

bool Marksman::shootAt(SceneObject& person, const char* bone, float up) {
    const Camera& view = *gun->NormalCamera;
    SceneObject* part = person.findChild(bone);
    if (!part) return false;
    auto ready = [&] { return gun->gunState == 0 && gun->AmmoIn == 1; };
    for (int i = 0; i < 900 && !ready(); ++i)
        runFrames(*e_, 1);
    if (!ready()) return false;
    zoom(-1);
    // A walker is led by the frame the turn takes to show and by the bullet's flight.
    Vec3 last = part->transform().transformPoint(Vec3(0, up, 0));
    for (int step = 0; step < 120; ++step) {
        const Vec3 now = part->transform().transformPoint(Vec3(0, up, 0));
        const float flight = math::distance(view.transform().position(), now) / BulletSpeed;
        // The lead is this frame's movement times the frames to cover: at 158 units the flight is
        // 0.2 s, or 12 frames, plus one for the turn.
        turnTowards(now + (now - last) * (1 + flight * 60));
        last = now;
        RayHit aimed;
        // Firing early needs over 40 steps, the zoom settled and the ray on the bone itself;
        // otherwise the shot goes after 120 steps.
        if (step > 40 && std::fabs(view.fieldOfView - gun->ZoomFOVLists.back()) < 0.01f &&
            PhysicsWorld::of(*e_).castRay(view.transform().position(), view.transform().forward(), aimed,
                                          500) &&
            aimed.object == part)
            break;
    }
    holder->Shoot();
    // True means a shot was fired, not that it hit; downWithin tells that.
    return Gun::shot;
}

bool Marksman::downWithin(SceneObject& person, float seconds) {
    for (int i = 0; i < static_cast<int>(60 * seconds) && person.activeSelf(); ++i)
        runFrames(*e_, 1);
    return !person.activeSelf();
}

} // namespace testing_support
