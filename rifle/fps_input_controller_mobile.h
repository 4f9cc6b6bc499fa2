#pragma once
// The touch binding of the player rig: the "Fire" button fires when the finger is lifted, the
// "Zoom" button raises and lowers the scope, and the zoom slider (shown only while the scope is
// up) picks one of five magnifications. The binding never moves the player.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"
#include "rifle/touch_screen_val.h"

#include <optional>

namespace engine {
class ScrollBar;
class SceneObject;
} // namespace engine
class FPSController;
class Gun;
class GunHanddle;

class FPSInputControllerMobile : public engine::Component {
public:
    engine::Ref<GunHanddle> gunHanddle;                                   // found on the rig at wake
    engine::Ref<FPSController> FPSmotor;                                  // found on the rig at wake
    TouchScreenVal touchMove, touchAim, touchShoot, touchZoom, touchJump; // only touchZoom is drawn
    engine::PictureRef ImgButton;                                         // configuration only
    float TouchSensMult = 0.05f;                                          // configuration only
    engine::Ref<engine::SceneObject> RT_GunScript; // carries the rifle the slider and the scope show
    engine::Ref<engine::ScrollBar> zoom;           // the zoom slider, with an Image on its object
    engine::Ref<engine::SceneObject> ScrollHandle; // the slider's handle

    // The magnification a slider value stands for: five equal bands of 0..1; none outside it.
    static std::optional<int> zoomIndexFor(float value);

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;
    void onOverlay() override;

    void showSlider(bool shown);
    void followSlider(Gun& gun, engine::ScrollBar& slider);

    int writtenIndex_ = -1; // the magnification the slider wrote last frame
};
