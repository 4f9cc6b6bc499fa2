#pragma once
// A gunman who closes in on the player and, once within distanceToShoot, stands and fires enemy
// bullets every fireRate seconds. Every frame, in order: measure the distance to the player;
// shoot when the fire timer runs out (the first bullet on the first frame of firing); decide
// between firing ("FireGun") and running on ("RunForward"); raise the win from the kill score
// where the build index asks for it.

#include "actors/gunman_base.h"

#include <optional>

class Attackers : public GunmanBase {
public:
    // The last gunman updated is within shooting distance; walkers (Mover) stop while it is up.
    static inline bool attack = false;
    static inline bool free = false; // cleared at start; not read

    // The build index whose gunmen walk only when the mission script lets them.
    static constexpr int MoverHeldBuildIndex = 14;

    // The kill score that wins in this build index; none where the gunmen never raise the win.
    static std::optional<int> scoreToComplete(int buildIndex);

private:
    void onStart() override;
    void onFrame() override;
};
