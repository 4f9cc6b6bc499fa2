/*
 * Judges the mission once per frame from who is still standing and from the referee's fail delay,
 * which doubles as the sign that someone else reported a loss. The first verdict is final: a win
 * is announced once, while a loss is repeated until the delay is used up. The objective line is
 * rewritten when the number left changes and drawn until a verdict or an end screen appears.
 */
#include "missions/mission_objective.h"

#include "actors/attackers.h"
#include "actors/mover.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "missions/script_parts.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <algorithm>

REGISTER_COMPONENT(MissionObjective,
                   FIELD(targets),
                   FIELD(bystanders),
                   FIELD(ambush),
                   FIELD(objective),
                   FIELD(objectiveChinese));

void MissionObjective::onStart() {
    won_ = lost_ = lossReported_ = ambushWoken_ = false;
    // A negative value makes the first frame that finds a referee record its delay.
    fullDelay_ = -1;
    writeLine(static_cast<int>(targets.size()));
}

int MissionObjective::down(const std::vector<engine::Ref<engine::SceneObject>>& people) {
    return static_cast<int>(std::count_if(people.begin(), people.end(), [](const auto& p) {
        return !p || !p->activeInHierarchy() || p->isDestroying();
    }));
}

void MissionObjective::onFrame() {
    GuiScript* referee = GuiScript::Instance;
    // Taken before this frame's own report, so that later drops can be compared with it.
    if (referee && fullDelay_ < 0) fullDelay_ = referee->delaytimer;
    // Comes before the early return, so an ambush also wakes when this object only shows the line.
    if (Gun::shot && !ambushWoken_) wakeAmbush();
    if (showsOnly()) return;
    if (!won_ && !lost_) {
        const int left = static_cast<int>(targets.size()) - down(targets);
        if (left != shownLeft_) writeLine(left);
        // Someone else reported a loss (it lowered the delay) before the last target fell.
        const bool reportedElsewhere = referee && referee->delaytimer < fullDelay_;
        // Loss is tested first: a bystander and the last target falling in the same frame lose the
        // mission.
        if (down(bystanders) > 0 || reportedElsewhere) {
            lost_ = true;
        } else if (!targets.empty() && left == 0) {
            won_ = true;
            GuiScript::completed = true;
            if (referee) referee->ComlpleteFuction();
        }
    }
    // The referee shows the fail screen at the report that finds its delay run out; a report
    // after that would show it again.
    if (lost_ && !lossReported_ && referee) {
        // With a delay of 1 and frames of 0.25 seconds, the fourth report brings it to 0 and ends
        // the reporting. Without a referee the loss stays pending.
        GuiScript::reportLoss();
        lossReported_ = referee->delaytimer <= 0;
    }
}

void MissionObjective::wakeAmbush() {
    // Set before the loop so the waking happens once, even when the list is empty.
    ambushWoken_ = true;
    for (const auto& held : ambush) {
        engine::SceneObject* gunman = held.get();
        if (!gunman) continue;
        if (auto* shooting = gunman->getComponent<Attackers>()) shooting->setEnabled(true);
        if (auto* walking = gunman->getComponent<Mover>()) walking->setEnabled(true);
    }
}

void MissionObjective::writeLine(int left) {
    // Remembered so that onFrame rebuilds the text only when the count differs.
    shownLeft_ = left;
    line_.write(objective, objectiveChinese, left);
}

bool MissionObjective::decidedElsewhere() const {
    const GuiScript* referee = GuiScript::Instance;
    const engine::SceneObject* failScreen = referee ? referee->FailUI.get() : nullptr;
    return (failScreen && failScreen->activeInHierarchy()) || UIManager::Instance().GetPanel<WinPanel>();
}

void MissionObjective::onOverlay() {
    if (won_ || lost_ || decidedElsewhere()) return;
    line_.draw();
}

void MissionObjective::appendTargets(std::vector<engine::SceneObject*>& out) const {
    // Checked at each call, so the answer follows deaths without any stored list.
    for (const auto& target : targets)
        if (mission_script::alive(target.get())) out.push_back(target.get());
}
