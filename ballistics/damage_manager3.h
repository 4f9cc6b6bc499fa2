#pragma once
// A death handler whose kills score 20.

#include "ballistics/damage_manager_base.h"

class DamageManager3 : public DamageManagerBase {
public:
    static inline int Score = 10; // set to 0 whenever one starts; not read
    DamageManager3() : DamageManagerBase(VehicleTest::BuildIndex, AfterDeath::Score20, Score) {}
};
