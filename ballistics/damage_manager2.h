#pragma once
// A death handler whose kills leave the score as it is.

#include "ballistics/damage_manager_base.h"

class DamageManager2 : public DamageManagerBase {
public:
    static inline int Score = 10; // set to 0 whenever one starts; not read
    DamageManager2() : DamageManagerBase(VehicleTest::BuildIndex, AfterDeath::LogScore, Score) {}
};
