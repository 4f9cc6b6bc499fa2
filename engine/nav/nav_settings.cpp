/*
 * Registers the settings component with its fields, brings up the navigation when one wakes, and
 * range-checks a copy of the settings, swapping each bad value for its default with a log line.
 */
#include "engine/nav/nav_settings.h"

#include "engine/core/log.h"
#include "engine/nav/navigation.h"

#include <cmath>

REGISTER_COMPONENT(engine::NavSettings,
                   FIELD(agentRadius),
                   FIELD(agentHeight),
                   FIELD(maxClimb),
                   FIELD(maxSlope),
                   FIELD(cellSize),
                   FIELD(cellHeight));

namespace engine {

void NavSettings::onWake() {
    Navigation::of(engine());
}

namespace {

void check(float& value, float fallback, float low, float high, bool lowIncluded, std::string_view where,
           const char* name) {
    bool aboveLow = lowIncluded ? value >= low : value > low;
    // NaN and infinities fail the finite test. The upper bound itself passes, so a maxSlope of 89
    // is kept while 120 becomes 45.
    if (std::isfinite(value) && aboveLow && value <= high) return;
    log().fail("{}: NavSettings.{} = {} is outside {}{}, {}]; using {}", where, name, value,
               lowIncluded ? "[" : "(", low, high, fallback);
    value = fallback;
}

} // namespace

NavBuildSettings checkedSettings(const NavBuildSettings& wanted, std::string_view where) {
    const NavBuildSettings d;
    NavBuildSettings s = wanted;
    // The flag before `where` says whether the low bound is allowed: a radius or climb of 0 is
    // kept, a height or slope of 0 is replaced.
    check(s.agentRadius, d.agentRadius, 0, 50, true, where, "agentRadius");
    check(s.agentHeight, d.agentHeight, 0, 100, false, where, "agentHeight");
    check(s.maxClimb, d.maxClimb, 0, 100, true, where, "maxClimb");
    check(s.maxSlope, d.maxSlope, 0, 89, false, where, "maxSlope");
    check(s.cellSize, d.cellSize, 0.01f, 10, true, where, "cellSize");
    check(s.cellHeight, d.cellHeight, 0.01f, 10, true, where, "cellHeight");
    return s;
}

} // namespace engine
