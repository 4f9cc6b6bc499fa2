#pragma once
// What a mission wants shot. A mission's rule lists the people whose death counts towards its
// win, so the autoplay bot (and anything else that needs to point at them) asks the rule
// instead of guessing from names. People only: a vehicle's rule lists whoever sits in it.

#include <vector>

namespace engine {
class SceneObject;
}

class MissionTargets {
public:
    virtual ~MissionTargets() = default;

    // Appends the living people this mission wants shot now; hidden or dead ones are left out.
    virtual void appendTargets(std::vector<engine::SceneObject*>& out) const = 0;
};
