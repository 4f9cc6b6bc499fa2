#pragma once
// Gunmen waiting for the first shot (Level11: six, Level13: ten). Until it is fired they stand
// playing their idle clips (a row per gunman below), their shooting (Attackers), navigation
// agent and walking (Mover) held off from the start. `delay` (0.5 at start) after the shot, every
// frame, each gunman still living is released: those three switched on, the agent at speed 1.
// A killed gunman is skipped. Level11 checks its win (a kill score of 60) before the staging,
// Level13 (100) after it.

#include "engine/core/ref.h"
#include "missions/frame_script.h"

#include <array>
#include <string_view>

namespace engine {
class SceneObject;
}

struct AmbushRow {
    int gunmen; // enemy1 .. enemyN
    int winScore;
    bool winBeforeStaging; // the order of the frame's two steps
};

class AmbushScript : public FrameScript {
public:
    ~AmbushScript() override = 0;

    engine::Ref<engine::SceneObject> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7, enemy8, enemy9,
        enemy10;
    float delay = StartDelay; // seconds after the first shot before the gunmen move

    static constexpr float StartDelay = 0.5f;
    static constexpr float ReleasedAgentSpeed = 1; // world units per second
    static constexpr int MostGunmen = 10;
    // The idle clip of each gunman, enemy1 first.
    static constexpr std::array<std::string_view, MostGunmen> IdleClips{
        "Idle1", "Idle2", "Idle", "Idle1", "Idle", "Idle2", "Idle2", "Idle2", "Idle2", "Idle2"};

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    explicit AmbushScript(const AmbushRow& row) : FrameScript(AtStart::ClearReferee), row_(row) {}

    // Lets one gunman loose: shooting, navigation agent (at speed 1) and walking on.
    static void release(engine::SceneObject* gunman);

private:
    void begin() override;
    void step() override;
    void stageGunmen();
    engine::SceneObject* gunman(int index) const;

    const AmbushRow& row_;
};

class Level11 : public AmbushScript {
public:
    static constexpr AmbushRow Row{6, 60, true};
    Level11() : AmbushScript(Row) {}
};

class Level13 : public AmbushScript {
public:
    static constexpr AmbushRow Row{10, 100, false};
    Level13() : AmbushScript(Row) {}
    void SetEnemy(engine::SceneObject* gunman) { release(gunman); }
};
