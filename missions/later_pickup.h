#pragma once
// The later cars of the pick-up (vehicle_pickup.h: Level14Second, Level14Third, alike), checked
// every frame with a threshold of 5; after the first shot the man on foot hurries at 6 and the
// car at 7. A collider tagged "over" entering this object's trigger takes the car off the road
// (no report). They judge nothing.

#include "missions/frame_script.h"
#include "missions/vehicle_pickup.h"

class LaterPickup : public FrameScript, public VehiclePickup {
public:
    ~LaterPickup() override = 0;

    float distance = 0; // the man to carpoint at the last frame, world units

    static constexpr float PickUpWithin = 5; // world units
    static constexpr float TargetShotSpeed = 6, CarShotSpeed = 7;

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    LaterPickup() : FrameScript(AtStart::LeaveReferee) {}

private:
    void begin() override;
    void step() override;
    void onTriggerEnter(engine::Collider& other) override;
};

class Level14Second : public LaterPickup {};
class Level14Third : public LaterPickup {};
