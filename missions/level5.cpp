/*
 * Turns the shared kill score into a win test and a countdown, then reads the health bar for the
 * loss.
 */
#include "missions/level5.h"

#include "engine/core/component_type.h"
#include "engine/widgets/image.h"
#include "missions/script_parts.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"

REGISTER_COMPONENT(Level5,
                   FIELD(levelcompletionscore),
                   FIELD(GeneralScript));

namespace {
constexpr int KillScore = 10;
constexpr int LastCountedScore = 90, LastZeroScore = 200;
} // namespace

int Level5::counterFor(int score, int current) {
    // The sign needs its own test: -10 also leaves no remainder and would otherwise give 11. A
    // score of 30 gives 10 - 3 = 7, while 35 keeps the current value.
    if (score < 0 || score % KillScore != 0 || score > LastZeroScore) return current;
    return score <= LastCountedScore ? StartCounter - score / KillScore : 0;
}

void Level5::begin() {
    // The counter is static and outlives the component, so each start has to reset it.
    counter = StartCounter;
    // Replaces whatever value the registered field held.
    levelcompletionscore = WinScore;
}

void Level5::step() {
    mission_script::winAt(levelcompletionscore);
    counter = counterFor(General::score, counter);
    const General* counters = GeneralScript ? GeneralScript->getComponent<General>() : nullptr;
    const engine::Image* bar = counters ? counters->HealthBar.get() : nullptr;
    if (bar && bar->fillAmount == 0) GuiScript::failed = true;
}
