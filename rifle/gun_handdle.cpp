/*
 * Routes the rig's rifle commands to whichever rifle is current. At start it gathers the rifles if
 * data listed none, gives each the view camera, then selects the first; from then on each command
 * goes through CurrentGun, which SwitchGun alone reassigns here.
 */
#include "rifle/gun_handdle.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(GunHanddle,
                   FIELD(FPScamera),
                   FIELD(Guns),
                   FIELD(GunIndex),
                   FIELD(CurrentGun),
                   MESSAGE(Shoot),
                   MESSAGE(Zoom),
                   MESSAGE(ZoomToggle),
                   MESSAGE(ZoomAdjust),
                   MESSAGE(Reload),
                   MESSAGE(HoldBreath));

void GunHanddle::onStart() {
    if (Guns.empty())
        for (Gun* gun : object().getComponentsInTree<Gun>(true))
            Guns.emplace_back(gun);
    // The camera's field of view at this moment becomes every rifle's unzoomed value, so it is
    // read before any rifle is selected below.
    for (const engine::Ref<Gun>& ref : Guns) {
        Gun* gun = ref.get();
        if (!gun) continue;
        gun->NormalCamera = FPScamera;
        if (const engine::Camera* camera = FPScamera.get()) gun->fovTemp = camera->fieldOfView;
    }
    if (const engine::Camera* camera = FPScamera.get(); camera && camera->enabled()) SwitchGun(0);
}

void GunHanddle::Shoot() {
    if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
    if (Gun* gun = CurrentGun.get()) gun->Zoom();
}

void GunHanddle::ZoomToggle() {
    if (Gun* gun = CurrentGun.get()) gun->ZoomToggle();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::OffsetAdjust(engine::Vec2 delta) {
    if (Gun* gun = CurrentGun.get()) gun->OffsetAdjust(delta);
}

void GunHanddle::Reload() {
    if (Gun* gun = CurrentGun.get()) gun->Reload();
}

// Sets only the target of the breath factor, reaching the look controller through the current
// rifle; without either, the call does nothing.
void GunHanddle::HoldBreath(int noiseMult) {
    if (const Gun* gun = CurrentGun.get())
        if (FPSController* look = gun->FPSmotor.get())
            look->breathHolderValtarget = static_cast<float>(noiseMult);
}

void GunHanddle::SwitchGun(int index) {
    const engine::Camera* camera = FPScamera.get();
    if (!camera || !camera->enabled()) return;
    // Putting all away first keeps at most one listed rifle active. An index out of range or an
    // empty slot then returns with none active, GunIndex and CurrentGun unchanged.
    for (const engine::Ref<Gun>& ref : Guns)
        if (Gun* gun = ref.get()) gun->SetActive(false);
    if (index < 0 || index >= static_cast<int>(Guns.size()) || !Guns[static_cast<std::size_t>(index)]) return;
    GunIndex = index;
    Gun* chosen = Guns[static_cast<std::size_t>(index)].get();
    CurrentGun = chosen;
    chosen->SetActive(true);
}

// With three rifles, index 2 gives next = 3, which wraps to 0.
void GunHanddle::SwitchGun() {
    const int next = GunIndex + 1;
    SwitchGun(next >= static_cast<int>(Guns.size()) ? 0 : next);
}

void GunHanddle::Hide(engine::SceneObject&, bool) {}
