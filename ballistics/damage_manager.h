#pragma once
// The death handler of the characters the player shoots; their hit parts hand it their damage.

#include "ballistics/damage_manager_base.h"

#include <optional>

class DamageManager : public DamageManagerBase {
public:
    static inline int Score = 10; // set to 0 whenever one starts; not read
    DamageManager()
        : DamageManagerBase(VehicleTest::SceneName, AfterDeath::CompleteByIndexAndScore10, Score) {}

    // The score (before the kill is added) at which a kill in this build index completes the
    // mission; none where it does not.
    static std::optional<int> scoreToComplete(int buildIndex);
};
