#pragma once
// Hides a weapon model while the view camera is zoomed in past a threshold, and draws a
// crosshair or a scope picture to match. An alternative to the rifle's own overlay for models
// without a weapon camera.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

class WeaponZoom : public engine::Component {
public:
    engine::PictureRef CrosshairImg;       // drawn when not zoomed
    engine::PictureRef CrosshairZoom;      // drawn when zoomed, 1.8 screen heights across
    engine::Ref<engine::Camera> FPSCamera; // the view camera; else the object named "FPSCamera"
    float ThresholdFOV = 45;               // degrees: at this field of view or less it is zoomed
    bool IsZoom = false;
    std::vector<engine::Ref<engine::SceneObject>> objectTemp; // the objects that draw the model
    bool saved = false;                                       // objectTemp has been collected

    // Shows or hides every collected object's drawing.
    void Hiding(bool show);
    // Collects the objects of every renderer in the model's hierarchy, in hierarchy order.
    void SaveScale();

private:
    void onStart() override;
    void onFrame() override;
    void onOverlay() override;
};
