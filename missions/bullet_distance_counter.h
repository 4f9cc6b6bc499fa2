#pragma once
// The bullet's distance read-out (Leve1_part2, Level4_Part2, Level6_Part2): after the first shot
// the counter `initial` climbs towards `distance` (the target's distance to the player at
// start), by the frame time × 500 in slow motion (time scale below 0.5) and × 10 otherwise, and
// `bulletdistance` shows it with two decimals every frame. A kill score wins (a row per script).
//
// Leve1_part2 sets the time scale to 0.05 at its start; the referee and the counters set it to 1
// at theirs, so the scene's order of starts decides which holds. The two others
// hold their soldiers on "Idle" until the shot and put them on "IdleAim" on the first frame
// after it, when the counter starts again from 0 (`once`).

#include "engine/core/ref.h"
#include "missions/frame_script.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

struct BulletDistanceRow {
    int winScore;
    int soldiers;          // soldier, soldier2 (0 to 2)
    bool restartsAtShot;   // the counter goes back to 0 on the first frame after the shot
    bool startsSlowMotion; // time scale 0.05 at start
};

class BulletDistanceCounter : public FrameScript {
public:
    ~BulletDistanceCounter() override = 0;

    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> Bullet; // not used
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> soldier, soldier2; // held on "Idle" until the shot
    float distance = 0;                                 // target to player at start, world units
    float distancetraveled = 0;                         // not used
    float initial = 0;                                  // the counter, world units
    engine::Ref<engine::Text> bulletdistance;           // shows the counter
    bool once = false;                                  // the shot has been staged

    static constexpr float SlowMotionBelow = 0.5f; // time scale
    static constexpr float SlowMotionRate = 500;   // counter units per second of game time
    static constexpr float NormalRate = 10;
    static constexpr float StartTimeScale = 0.05f;

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    explicit BulletDistanceCounter(const BulletDistanceRow& row)
        : FrameScript(AtStart::LeaveReferee), row_(row) {}

private:
    void begin() override;
    void step() override;
    void playSoldiers(const char* clip);
    void showCounter();

    const BulletDistanceRow& row_;
    float shown_ = -1; // the value last written into bulletdistance
};

class Leve1_part2 : public BulletDistanceCounter {
public:
    static constexpr BulletDistanceRow Row{10, 0, false, true};
    Leve1_part2() : BulletDistanceCounter(Row) {}
};

class Level4_Part2 : public BulletDistanceCounter {
public:
    static constexpr BulletDistanceRow Row{20, 1, true, false};
    Level4_Part2() : BulletDistanceCounter(Row) {}
};

class Level6_Part2 : public BulletDistanceCounter {
public:
    static constexpr BulletDistanceRow Row{30, 2, true, false};
    Level6_Part2() : BulletDistanceCounter(Row) {}
};
