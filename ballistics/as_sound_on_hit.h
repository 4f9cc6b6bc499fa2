#pragma once
// The sound of one hit: plays one of its clips once, at a pitch that follows the game's time
// scale, so hits in slow motion sound slowed down too. Needs an audio source on its object and
// adds one when it has none.

#include "engine/core/component.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class AudioSource;
}

class AS_SoundOnHit : public engine::Component {
public:
    std::vector<engine::SoundRef> Sounds;       // one is drawn at start
    engine::AudioSource* audiosource = nullptr; // run time: the source it plays through

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;
};
