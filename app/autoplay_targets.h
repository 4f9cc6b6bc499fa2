#pragma once
// Whom the bot may shoot. First the people the mission's rules want shot: every enabled rule
// (a component that is a MissionTargets) lists them. Then, in self-defence, gunmen shooting at
// the player now (an enabled Attackers whose gunman is up and firing), whose kill the referee
// scores as any kill. Nobody else: not bystanders, not a gunman who holds his fire, and not a
// counter-sniper unless a rule names him (a shot near him starts his volley, which loses).

#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Component;
class Engine;
class SceneObject;
} // namespace engine
class MissionTargets;

class AutoplayTargets {
public:
    // Finds the scene's rules; once a scene, as it walks the scene.
    void scan(engine::Engine& e);

    // This frame's targets of the rules, then the gunmen to answer, into the two lists (cleared
    // first; kept by the caller so that frames allocate nothing).
    void collect(engine::Engine& e, std::vector<engine::SceneObject*>& targets,
                 std::vector<engine::SceneObject*>& gunmen) const;

private:
    struct Rule {
        engine::Ref<engine::Component> component;
        const MissionTargets* targets;
    };
    std::vector<Rule> rules_;
};
