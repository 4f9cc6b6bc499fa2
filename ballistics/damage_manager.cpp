#include "ballistics/damage_manager.h"

#include "engine/core/component_type.h"

#include <array>

REGISTER_COMPONENT(DamageManager,
                   BASE(DamageManagerBase));

namespace {
struct KillThreshold {
    int buildIndex;
    int score; // before the kill
};
// Index 19 is held to 100 and to 90 alike, so 90 is what counts.
constexpr std::array<KillThreshold, 6> KillThresholds{{
    {10, 100},
    {12, 30},
    {13, 20},
    {15, 30},
    {16, 10},
    {19, 90},
}};
} // namespace

std::optional<int> DamageManager::scoreToComplete(int buildIndex) {
    for (const KillThreshold& t : KillThresholds)
        if (t.buildIndex == buildIndex) return t.score;
    return std::nullopt;
}
