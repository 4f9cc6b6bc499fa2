#pragma once
// A mission timer with a bonus read-out: counts game time and shows `bonus` ten times a second
// until the mission is both completed and failed.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class LevelTimer : public engine::Component {
public:
    static inline LevelTimer* instance = nullptr; // set at start
    float timer = 0;                              // seconds
    static inline int bonus = 0;
    static inline int levelcompletecash = 25; // not read
    static inline int totalcash = 0;          // never set, so ScoreShow pays nothing
    bool once = false;                        // cleared at start; not otherwise used
    bool timeronce = false;                   // cleared at start; not otherwise used
    engine::Ref<engine::Text> timerbonus;     // shows `bonus`
    engine::Ref<engine::Text> totalreward;    // not used
    float temp = 0;
    engine::Ref<engine::SceneObject> countaudio; // carries the countdown sound's source
    bool audioonce = false;
    float delay = 3; // not read

    void ScoreShow();
    void CountSoundOn();
    void CountSoundOff();

private:
    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

    engine::Routine showBonus();
    static bool missionOver(); // completed and failed both up
};
