#pragma once
// A counter-sniper that answers the player: when anything enters its trigger volume (on this
// object) it fires one volley of 21 enemy bullets at the player, raises its escape flag for the
// referee and reports the loss 3 seconds later. Later entries only turn it to the player and
// play "FireGun" when the player is within distanceToShoot; the volley comes once per scene.
// Colliders of its own hierarchy (the gunman's body and hit parts) do not set it off.

#include "actors/gunman_base.h"
#include "rifle/mission_escapes.h"

#include <vector>

class AttackersSniper : public GunmanBase {
public:
    static inline AttackersSniper* Instance = nullptr;            // the last sniper started
    static inline bool attack = false;                            // the player was within distanceToShoot
    std::vector<engine::Ref<engine::SceneObject>> hitcube;        // not used
    static inline bool hitplayer = true;                          // the volley is still to come
    static inline bool free = false;                              // cleared at start; not read
    static inline bool& escape = MissionEscapes::AttackersSniper; // the volley has been fired

    static constexpr int VolleyBullets = 21;
    static constexpr float LossDelay = 3; // seconds from the volley to the reported loss

    void LevelFailed();

private:
    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
};
