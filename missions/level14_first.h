#pragma once
// The first car of the pick-up (vehicle_pickup.h), checked every 0.5 s with a threshold of 4.5;
// after the first shot the man on foot runs ("run") at 4 and the car drives at 4. The car coming
// within EscapeDistance of `endpoint` has got away: the loss is reported in full. A collider
// tagged "over" entering this object's trigger: the log line "over", the car hidden and the loss
// reported (the escape flag stays down). A kill score of 10 wins.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "missions/vehicle_pickup.h"
#include "rifle/mission_escapes.h"

class Level14First : public EscapeScript, public VehiclePickup {
public:
    engine::Ref<engine::SceneObject> endpoint; // the end of the car's route
    float distanceover = 0;                    // the car to endpoint at the last check, world units
    float timerdelay = StartDelay;             // not read
    static inline bool& escape = MissionEscapes::Level14First;

    static constexpr float PickUpWithin = 4.5f;   // world units
    static constexpr float EscapeDistance = 4.5f; // world units
    static constexpr float ShotSpeed = 4;
    static constexpr int WinScore = 10;

    Level14First() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void begin() override;
    void step() override;
    void onTriggerEnter(engine::Collider& other) override;
};
