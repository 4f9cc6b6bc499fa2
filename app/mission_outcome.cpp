/*
 * Tells how the mission stands by asking the panel manager for the win and lost panels, then the
 * referee for its fail screen, with Running as the answer when none of them shows.
 */
#include "app/mission_outcome.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "rifle/gui_script.h"
#include "ui/lost_panel.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

MissionOutcome shownOutcome(engine::Engine& e) {
    // Only a scene that made the panel manager can show its panels; asking must not make one.
    if (UIManager* panels = e.module<UIManager>()) {
        if (panels->GetPanel<WinPanel>()) return MissionOutcome::Won;
        if (panels->GetPanel<LostPanel>()) return MissionOutcome::Lost;
    }
    // The fail screen's object may exist while hidden, so it counts as a loss once it is active in
    // the hierarchy, parents included.
    if (const GuiScript* referee = GuiScript::Instance)
        if (const engine::SceneObject* failScreen = referee->FailUI.get();
            failScreen && failScreen->activeInHierarchy())
            return MissionOutcome::Lost;
    return MissionOutcome::Running;
}

std::string_view outcomeName(MissionOutcome outcome) {
    switch (outcome) {
    case MissionOutcome::Won:
        return "won";
    case MissionOutcome::Lost:
        return "lost";
    case MissionOutcome::Running:
        break;
    }
    return "running";
}
