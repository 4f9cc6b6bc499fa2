#pragma once
// The lucky-bag rain: from when its object starts, a bag ("UI/Btn/FDBtn") falls every
// `createSpeed` seconds from the spawn points in turn, `DidLine` units in `minDownSpeed` to
// `maxDownSpeed` seconds, while `timeText` counts `time` down a second at a time; at 0 the rain
// panel closes and every bag still falling goes. All on the real clock.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class RectLayout;
class Text;
} // namespace engine

class RainAnime : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectLayout>> downPostions; // spawn points
    engine::Ref<engine::Text> timeText;
    float minDownSpeed = 1; // seconds of a fall, at least
    float maxDownSpeed = 4; // and at most
    float createSpeed = 0.4f;
    int time = 20;                                         // whole seconds of rain left
    int index = 0;                                         // the next spawn point
    engine::Vec3 DownLine{0, 0, 0};                        // where the last bag falls to
    float DidLine = 1400;                                  // fall distance, canvas units
    std::vector<engine::Ref<engine::SceneObject>> buttons; // bags falling

    // Destroys every bag still falling and ends the rain.
    void ClearBtn();

protected:
    void onStart() override;

private:
    engine::Routine Spawn();
    engine::Routine Countdown();
    void Drop();

    // The bags' taps, heard while the rain lives: a bag tapped after it has gone falls on.
    std::vector<engine::Subscription> taps_;
};
