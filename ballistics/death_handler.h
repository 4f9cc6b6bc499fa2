#pragma once
// What a character's hit parts hand their damage to. The characters' death handlers implement
// it; the hit parts only know this much of them.

#include "engine/core/component.h"
#include "engine/core/math.h"

class DeathHandler : public engine::Component {
public:
    // One hit: `damage` hit points, the bullet's push (`velosity`, accepted and not needed by
    // every handler), the shot's distance in world units and the index of the dead-body
    // template this hit selects if it kills.
    virtual void ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix) = 0;
};
