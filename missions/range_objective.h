#pragma once
// The proving ground's rule: shoot the named targets, spare everyone else. Once every target is
// down it tells the referee the mission is won; once a bystander is down it reports the loss,
// once a frame until the referee's fail delay has run out. The objective and how many targets
// are left show at the top of the screen.
//
// A person is down when its object is gone or inactive: its death handler deactivates it the
// moment it swaps in the ragdoll.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class RangeObjective : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;    // whom to shoot
    std::vector<engine::Ref<engine::SceneObject>> bystanders; // whom to spare
    std::string objective;                                    // English, names the targets by what they wear
    std::string objectiveChinese;                             // the same in Chinese

    bool won() const { return won_; }
    bool lost() const { return lost_; }

private:
    void onStart() override;
    void onFrame() override;
    void onOverlay() override;

    static int down(const std::vector<engine::Ref<engine::SceneObject>>& people);
    void writeLine(int left);

    bool won_ = false;
    bool lost_ = false;
    bool lossReported_ = false; // the last report, after the referee's delay, is made
    int shownLeft_ = -1;        // targets left when `line_` was written
    std::string line_;
};
