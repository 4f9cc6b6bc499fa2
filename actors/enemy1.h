#pragma once
// The wanderer whose death is scored by a DamageManager3 (enemy.h).

#include "actors/enemy.h"

class Enemy1 : public Enemy {
protected:
    void requireDeathHandler() override;
};
