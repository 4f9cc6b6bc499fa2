#include "missions/mission_objective.h"

#include "actors/attackers.h"
#include "actors/mover.h"

#include "bridge/language_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"

#include <algorithm>

REGISTER_COMPONENT(MissionObjective,
                   FIELD(targets),
                   FIELD(bystanders),
                   FIELD(ambush),
                   FIELD(objective),
                   FIELD(objectiveChinese));

void MissionObjective::onStart() {
    won_ = lost_ = lossReported_ = ambushWoken_ = false;
    fullDelay_ = -1;
    writeLine(static_cast<int>(targets.size()));
}

bool MissionObjective::isDown(const engine::Ref<engine::SceneObject>& person) {
    return !person || !person->activeInHierarchy() || person->isDestroying();
}

int MissionObjective::down(const std::vector<engine::Ref<engine::SceneObject>>& people) {
    return static_cast<int>(std::count_if(people.begin(), people.end(), isDown));
}

void MissionObjective::appendTargets(std::vector<engine::SceneObject*>& out) const {
    if (won_ || lost_) return;
    for (const engine::Ref<engine::SceneObject>& person : targets)
        if (!isDown(person)) out.push_back(person.get());
}

void MissionObjective::onFrame() {
    GuiScript* referee = GuiScript::Instance;
    if (referee && fullDelay_ < 0) fullDelay_ = referee->delaytimer;
    if (Gun::shot && !ambushWoken_) wakeAmbush();
    if (!won_ && !lost_) {
        const int left = static_cast<int>(targets.size()) - down(targets);
        if (left != shownLeft_) writeLine(left);
        // Someone else reported a loss (it lowered the delay) before the last target fell.
        const bool reportedElsewhere = referee && referee->delaytimer < fullDelay_;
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
        GuiScript::reportLoss();
        lossReported_ = referee->delaytimer <= 0;
    }
}

void MissionObjective::wakeAmbush() {
    ambushWoken_ = true;
    for (const auto& held : ambush) {
        engine::SceneObject* gunman = held.get();
        if (!gunman) continue;
        if (auto* shooting = gunman->getComponent<Attackers>()) shooting->setEnabled(true);
        if (auto* walking = gunman->getComponent<Mover>()) walking->setEnabled(true);
    }
}

void MissionObjective::writeLine(int left) {
    shownLeft_ = left;
    const bool chinese = LanguageManager::mLanguage == Language::Chinese;
    line_ = chinese ? objectiveChinese : objective;
    if (left > 0) line_ += chinese ? "  剩余 " + std::to_string(left) : "  " + std::to_string(left) + " left";
}

void MissionObjective::onOverlay() {
    if (won_ || lost_ || line_.empty()) return;
    const engine::Input* input = engine().module<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2{1280, 720};
    const float s = std::min(screen.x, screen.y) / 720;
    // Centred at the top, between the HUD's two columns.
    const float size = 22 * s;
    const engine::Vec2 text = engine::overlay::textSize(line_, size);
    const engine::overlay::Rect area{(screen.x - text.x) / 2 - 14 * s, 16 * s, text.x + 28 * s,
                                     size + 14 * s};
    engine::overlay::fillRect(area, {0, 0, 0, 0.5f}, 6 * s);
    engine::overlay::label(line_, {area.x + 14 * s, area.y + 7 * s}, size, engine::Color::white);
}
