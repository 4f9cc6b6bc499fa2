#pragma once
// Survival by the kill score: `levelcompletionscore` (100 from the start) wins. Every frame,
// after the win check, `counter` shows the kills still to make while the score is a whole ten up
// to 90 (10 − score / 10), and 0 from 100 to 200; any other score leaves it. The health bar of
// `General` empty raises the loss flag (the player's death reports it in full).

#include "engine/core/ref.h"
#include "missions/frame_script.h"

namespace engine {
class SceneObject;
}

class Level5 : public FrameScript {
public:
    int levelcompletionscore = WinScore;
    engine::Ref<engine::SceneObject> GeneralScript; // carries General
    static inline int counter = 0;                  // kills still to make
    static inline int temp = 0;                     // not used

    static constexpr int WinScore = 100;
    static constexpr int StartCounter = 10;

    // The counter after a frame at `score`, from `current`.
    static int counterFor(int score, int current);

    Level5() : FrameScript(AtStart::ClearReferee) {}
    // It names no one: the survivors' enemies carry their own rules.
    void appendTargets(std::vector<engine::SceneObject*>&) const override {}

private:
    void begin() override;
    void step() override;
};
