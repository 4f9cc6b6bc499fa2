#pragma once
// Where the game hears from. While enabled on an active object, the listener follows that object's
// position and facing every frame; of several enabled listeners, the last one enabled hears.
// The overall volume is the module's (Audio::setVolume).

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
