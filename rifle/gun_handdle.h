#pragma once
// The rifle holder on the player rig: keeps one of its rifles current and is the one way the
// input bindings fire, zoom, reload and switch. Every command that names the current rifle does
// nothing while there is none.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class Gun;

class GunHanddle : public engine::Component {
public:
    engine::Ref<engine::Camera> FPScamera; // the view camera, handed to every rifle
    std::vector<engine::Ref<Gun>> Guns;    // the rifles; every Gun under the holder when left empty
    int GunIndex = 0;                      // index of the current rifle
    engine::Ref<Gun> CurrentGun;           // the current rifle; empty until one is selected

    void Shoot();
    void Zoom();
    void ZoomToggle();
    void ZoomAdjust(int delta);
    void OffsetAdjust(engine::Vec2 delta);
    void Reload();
    void HoldBreath(int noiseMult);
    // Selects the rifle at index (all others put away); nothing while the view camera is off.
    void SwitchGun(int index);
    void SwitchGun(); // the next rifle, wrapping to the first
    // Rifles show and hide themselves as they are selected; this call is kept for callers and
    // changes nothing.
    void Hide(engine::SceneObject& object, bool show);

private:
    void onStart() override;
};
