#pragma once
// How a mission stands, read from what the game shows the player: the win panel means won; the
// lost panel (the countdown ran out) or the referee's fail screen means lost. Whichever shows
// first decides: a run reads it every frame and keeps the first answer.

#include <string_view>

namespace engine {
class Engine;
}

enum class MissionOutcome { Running, Won, Lost };

MissionOutcome shownOutcome(engine::Engine& e);
std::string_view outcomeName(MissionOutcome outcome); // "running", "won", "lost"
