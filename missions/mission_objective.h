#pragma once
// A mission's rule: shoot the named targets, spare everyone else. Once every target is down it
// tells the referee the mission is won. Once a bystander is down, or once any other reporter
// (a target escaping, the counter-sniper, the player's health) has started the referee's fail
// delay, it keeps reporting the loss once a frame until that delay has run out: the referee
// counts it down by one frame time per report, and one-off reports alone would not reach it.
// The objective and how many targets are left show at the top of the screen.
//
// With neither targets nor bystanders it only shows the objective and judges nothing: a scene
// whose mission script decides the win and the loss uses it that way for its objective line,
// which goes once the referee's fail screen or the win panel is up.
//
// Gunmen can be held back until the first shot: the gunmen in `ambush` stand where they are with
// their shooting (Attackers) and walking (Mover) off, and both are switched on when it is fired.
//
// A person is down when its object is gone or inactive: its death handler deactivates it the
// moment it swaps in the ragdoll.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "missions/mission_targets.h"
#include "missions/objective_line.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class MissionObjective : public engine::Component, public MissionTargets {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;    // whom to shoot
    std::vector<engine::Ref<engine::SceneObject>> bystanders; // whom to spare
    std::vector<engine::Ref<engine::SceneObject>> ambush;     // woken by the first shot
    std::string objective;                                    // English, names the targets by what they wear
    std::string objectiveChinese;                             // the same in Chinese

    const ObjectiveLine& line() const { return line_; }
    bool won() const { return won_; }
    bool lost() const { return lost_; }
    // Only shows the objective: there is no one to shoot or to spare.
    bool showsOnly() const { return targets.empty() && bystanders.empty(); }

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void onStart() override;
    void onFrame() override;
    void onOverlay() override;

    static int down(const std::vector<engine::Ref<engine::SceneObject>>& people);
    void writeLine(int left);
    bool decidedElsewhere() const;
    void wakeAmbush();

    bool won_ = false;
    bool lost_ = false;
    bool lossReported_ = false; // the last report, after the referee's delay, is made
    bool ambushWoken_ = false;
    float fullDelay_ = -1; // the referee's fail delay before any report; -1 until seen
    int shownLeft_ = -1;   // targets left when the line was written
    ObjectiveLine line_;
};
