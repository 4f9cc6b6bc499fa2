#include "rifle/fps_input_controller_mobile.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_controls.h"
#include "engine/overlay/overlay_draw.h"
#include "engine/render/picture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_bar.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/overlay_pictures.h"

#include <algorithm>

// The touch areas are plain records: their placement and pictures are fields of the binding.
#define TOUCH_AREA_FIELDS(area)                                                                              \
    FIELD_OF(area, Position), FIELD_OF(area, ButtonArea), FIELD_OF(area, ImgBG), FIELD_OF(area, ImgButton)

REGISTER_COMPONENT(FPSInputControllerMobile,
                   FIELD(gunHanddle),
                   FIELD(FPSmotor),
                   TOUCH_AREA_FIELDS(touchMove),
                   TOUCH_AREA_FIELDS(touchAim),
                   TOUCH_AREA_FIELDS(touchShoot),
                   TOUCH_AREA_FIELDS(touchZoom),
                   TOUCH_AREA_FIELDS(touchJump),
                   FIELD(ImgButton),
                   FIELD(TouchSensMult),
                   FIELD(RT_GunScript),
                   FIELD(zoom),
                   FIELD(ScrollHandle));

namespace {
constexpr int Magnifications = 5;
constexpr float Band = 1.0f / Magnifications;
} // namespace

std::optional<int> FPSInputControllerMobile::zoomIndexFor(float value) {
    if (!(value >= 0 && value <= 1)) return std::nullopt;
    // Written as comparisons with the band edges so that 0.2, 0.4, ... fall in the upper band.
    const float edges[] = {0.2f, 0.4f, 0.6f, 0.8f};
    int index = 0;
    for (float edge : edges)
        if (value >= edge) ++index;
    return index;
}

void FPSInputControllerMobile::onWake() {
    if (auto* look = getComponent<FPSController>()) FPSmotor = look;
    if (auto* holder = getComponent<GunHanddle>()) gunHanddle = holder;
}

void FPSInputControllerMobile::onStart() {
    showSlider(false);
    engine().time().setScale(1);
}

void FPSInputControllerMobile::showSlider(bool shown) {
    if (const engine::ScrollBar* slider = zoom.get())
        if (auto* image = slider->getComponent<engine::Image>()) image->setEnabled(shown);
    if (engine::SceneObject* handle = ScrollHandle.get()) handle->setActive(shown);
}

void FPSInputControllerMobile::onFrame() {
    const engine::SceneObject* carrier = RT_GunScript.get();
    Gun* gun = carrier ? carrier->getComponent<Gun>() : nullptr;
    engine::ScrollBar* slider = zoom.get();
    const engine::Input* input = engine().module<engine::Input>();
    if (!gun || !slider || !input) return;
    showSlider(gun->Zooming);

    const engine::TouchControls& touch = input->touchControls();
    if (input->keyPressed("z")) gun->Zooming = true;
    if (GunHanddle* holder = gunHanddle.get()) {
        if (touch.pressed("Zoom")) holder->Zoom();
        if (touch.released("Fire")) holder->Shoot();
    }
    if (FPSController* look = FPSmotor.get()) look->Jump(input->buttonHeld("Jump"));
    followSlider(*gun, *slider);
}

void FPSInputControllerMobile::followSlider(Gun& gun, engine::ScrollBar& slider) {
    // Another control (the mouse wheel, a zoom toggle, a rifle switch) changed the magnification
    // since the slider last set it: the slider moves to show it, and keeps deciding from there.
    if (writtenIndex_ >= 0 && gun.IndexZoom != writtenIndex_)
        slider.setValue((static_cast<float>(std::clamp(gun.IndexZoom, 0, Magnifications - 1)) + 0.5f) * Band);
    std::optional<int> index = zoomIndexFor(slider.value);
    if (!index) {
        engine().log().info("WTH...!!");
        return;
    }
    gun.IndexZoom = *index;
    writtenIndex_ = *index;
}

void FPSInputControllerMobile::onOverlay() {
    const engine::Input* input = engine().module<engine::Input>();
    if (!input) return;
    // The pictures go on the kit's Zoom button, wherever the screen's shape puts it, and grow
    // while it is held; the area's own anchoring places them only where the kit has none.
    if (const engine::TouchButton* kitZoom = input->touchControls().button("Zoom")) {
        const engine::overlay::Rect a = kitZoom->area(input->screenSize());
        touchZoom.Position = TouchPosition::TopLeft;
        touchZoom.ButtonArea = {a.x, a.y, a.width, a.height};
        touchZoom.IsPressed = kitZoom->held();
    }
    touchZoom.Update(*input);
    touchZoom.buttonPositionInitial =
        engine::math::lerp(touchZoom.buttonPositionInitial, touchZoom.centre(), engine().time().delta() * 3);
    // Nothing drags the zoom button: it rests in the middle of its area.
    touchZoom.buttonPosition = touchZoom.buttonPositionInitial;
    const engine::Vec4 area = touchZoom.AreaTouch;
    if (rifle_overlay::covered(engine(), touchZoom.centre())) return;
    if (auto background = rifle_overlay::picture(engine(), touchZoom.ImgBG))
        engine::overlay::picture(*background, {area.x, area.y, area.z, area.w});
    if (auto button = rifle_overlay::picture(engine(), touchZoom.ImgButton)) {
        const float side = area.z / 2 * (touchZoom.IsPressed ? 1.5f : 1);
        engine::overlay::picture(*button, {touchZoom.buttonPosition.x - side / 2,
                                           touchZoom.buttonPosition.y - side / 2, side, side});
    }
}
