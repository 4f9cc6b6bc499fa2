#pragma once
// Small mission scenes for the counters, the referee and the death handlers: a copy of the
// game's data whose build list runs Boot, Start, then "Level0" to "Level29" at build indices 2
// to 31 (scene "Level" + n at index n + 2, as the panel flow numbers them), each scene empty; a
// test-only ragdoll template; and builders for the referee, the counters and a character whose
// bones the ragdoll shares by name.

#include "ballistics/damage_manager.h"
#include "ballistics/hit_parts.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mission_testing {

// Three ragdoll templates, "Test/Ragdoll0" to "Test/Ragdoll2", whose roots are named
// "TestRagdoll0" to "TestRagdoll2" and tagged "TestRagdoll".
inline std::string ragdollTemplate(int n) {
    return "Test/Ragdoll" + std::to_string(n);
}

// Writes the build list, the empty scenes and the ragdoll template into a copy of the game's
// data; `atIndex`, when given, puts that scene of the game's in the list at index `index`.
void writeMissionData(const testing_support::TempFolder& folder, const char* atIndex = nullptr,
                      int index = 0);

struct Character {
    engine::SceneObject* root;
    engine::SceneObject* pelvis;
    engine::SceneObject* spine;
    engine::SceneObject* head;
    Hit_Body* body;
    Hit_Head* headPart;
    DamageManagerBase* handler = nullptr;
};

class MissionTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene at the build index and places a referee, the counters (with a health bar)
    // and the player in it; their starts run with the next frame.
    void enter(int buildIndex);
    void placeReferee(); // the same in the scene already loaded
    // A character standing at `feet`, turned by `yawDegrees`, in a bent pose, with its handler.
    template <class Handler = DamageManager>
    Character character(engine::Vec3 feet, float yawDegrees = 0) {
        Character c = makeCharacter(feet, yawDegrees);
        auto* handler = c.root->addComponent<Handler>();
        c.handler = handler;
        handler->deadbody = {{ragdollTemplate(0)}, {ragdollTemplate(1)}, {ragdollTemplate(2)}};
        return c;
    }
    void frames(int count) { testing_support::runFrames(*e, count); }
    void run(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    int cashSaved() const;
    std::vector<engine::SceneObject*> ragdolls() const; // live ones made from the test templates

    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    GuiScript* referee = nullptr;
    General* counters = nullptr;
    engine::SceneObject* failScreen = nullptr;
    engine::SceneObject* pauseScreen = nullptr;
    engine::SceneObject* player = nullptr;

private:
    Character makeCharacter(engine::Vec3 feet, float yawDegrees);
};

} // namespace mission_testing
