/*
 * Gives scripts a repeating check and a shared way to report a loss.
 */
#include "missions/escape_script.h"

#include "engine/core/component_type.h"
#include "missions/script_parts.h"
#include "rifle/gui_script.h"

REGISTER_COMPONENT(EscapeScript,
                   FIELD(distance),
                   MESSAGE(_Update),
                   MESSAGE(LevelFailed));

EscapeScript::~EscapeScript() = default;

void EscapeScript::onStart() {
    delay_ = delayAtStart_;
    escape_ = false;
    // Scheduled before begin(), but the first check comes a second of game time later, when
    // begin() has finished.
    scheduleRepeating("_Update", FirstStep, StepInterval, [this] { _Update(); });
    begin();
}

void EscapeScript::_Update() {
    step();
}

void EscapeScript::LevelFailed() {
    GuiScript::reportLoss();
}

void EscapeScript::escapeAndReport() {
    // Goes first so that the flag is already up when the referee acts on the report.
    escape_ = true;
    LevelFailed();
}

bool EscapeScript::getsAway(const engine::SceneObject* runner, bool near) const {
    return near && (escape_ || mission_script::alive(runner));
}
