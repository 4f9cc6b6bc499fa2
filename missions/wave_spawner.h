#pragma once
// Killers coming in waves (Level9, Level9b): every SpawnInterval seconds of game time a `killers`
// is made at the position and rotation of `points`[`counter`], and `counter` steps on 0, 1, ...
// 6, then back to 1 (point 0 is used once). Every frame `kills` is the kill score / 10 and
// `remaining` what is left of the script's total. A kill score wins (a row per script).
//
// `points` needs at least SpawnPoints entries: with fewer, the start says so in the log, and a
// spawn whose point is missing is skipped (the counter steps on all the same).

#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"
#include "missions/frame_script.h"

#include <vector>

namespace engine {
class SceneObject;
}

struct WaveRow {
    int total; // kills the waves bring
    int winScore;
};

class WaveSpawner : public FrameScript {
public:
    ~WaveSpawner() override = 0;

    engine::TemplateRef killers;                          // made at each spawn
    float timer = SpawnInterval;                          // seconds to the next spawn
    int counter = 0;                                      // the point of the next spawn
    std::vector<engine::Ref<engine::SceneObject>> points; // spawn points

    static constexpr float SpawnInterval = 5; // seconds of game time
    static constexpr int SpawnPoints = 7;
    static constexpr int KillScore = 10; // a kill's score

    // The point after `counter`: 0 to 6, then back to 1.
    static int nextPoint(int counter);

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    WaveSpawner(const WaveRow& row, int& kills, int& remaining)
        : FrameScript(AtStart::ClearReferee), row_(row), kills_(kills), remaining_(remaining) {}

private:
    void begin() override;
    void step() override;
    void spawn();

    const WaveRow& row_;
    int& kills_;
    int& remaining_;
    std::vector<engine::Ref<engine::SceneObject>> spawned_; // the killers made so far, live or not
};

class Level9 : public WaveSpawner {
public:
    static inline int kills = 0, remaining = 0;
    static constexpr WaveRow Row{10, 100};
    Level9() : WaveSpawner(Row, kills, remaining) {}
};

class Level9b : public WaveSpawner {
public:
    static inline int kills = 0, remaining = 0;
    static constexpr WaveRow Row{20, 30};
    Level9b() : WaveSpawner(Row, kills, remaining) {}
};
