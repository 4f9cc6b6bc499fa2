/*
 * Measures once per check and uses that distance for both escape tests, after the shot countdown
 * has had its chance to speed up the car. The active scene's build index selects the wider escape
 * range and the winning score.
 */
#include "missions/level7.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

#include <array>

REGISTER_COMPONENT(Level7,
                   BASE(EscapeScript),
                   FIELD(car),
                   FIELD(delay),
                   FIELD(destination));

using namespace mission_script;

namespace {
struct WinScore {
    int buildIndex;
    int score;
};
// Index 13 wins at 20 and index 16 at 10; winScore gives an empty result for other indices, and
// step then skips the win test.
constexpr std::array<WinScore, 2> WinScores{{{13, 20}, {16, 10}}};
} // namespace

std::optional<int> Level7::winScore(int buildIndex) {
    for (const WinScore& w : WinScores)
        if (w.buildIndex == buildIndex) return w.score;
    return std::nullopt;
}

void Level7::step() {
    const int index = engine().scenes().activeBuildIndex();
    const bool measured = measure(destination.get(), &object(), distance);
    if (Gun::shot) {
        countDownAfterShot(delay);
        // Once the delay has run out, the speed is set again at every check.
        if (delay <= 0) setPathSpeed(car.get(), DriveSpeed);
    }
    // At index 16 a distance of 10 passes only this test, while 1.5 passes this one and the next.
    if (measured && index == NearIndex && getsAway(car.get(), distance < NearEscapeDistance))
        escapeAndReport();
    if (measured && getsAway(car.get(), distance < EscapeDistance)) escapeAndReport();
    if (std::optional<int> score = winScore(index)) winAt(*score);
}

void Level7::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(car.get(), out);
}
