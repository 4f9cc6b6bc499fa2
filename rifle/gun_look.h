#pragma once
// One of the rifle's four looks (the models Gun1..Gun4 that the mission shows by "selectedgun"),
// with how that rifle handles: when its look is shown it hands the rifle its fire interval, bolt
// time, kick, magazine, magnifications and scope picture, so the rifle bought in the shop is the
// one that fires in the field.

#include "engine/core/component.h"
#include "engine/core/resource_ref.h"

#include <vector>

class GunLook : public engine::Component {
public:
    float FireRate = 0.2f;           // seconds between two shots at least
    float CooldownTime = 0.8f;       // seconds after a shot before the bolt is worked
    float KickPower = 10;            // degrees of upward kick per shot
    int ClipSize = 5;                // magazine capacity; the magazine starts full
    std::vector<float> ZoomFOVLists; // field of view of each magnification, degrees
    engine::PictureRef CrosshairZoom;

protected:
    void onEnable() override;
};
