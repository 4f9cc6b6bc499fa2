#pragma once
// On-screen help for the keyboard-and-mouse binding, and the F key that steps the bullet
// camera through its presets (then back to a random one each shot).

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {
class SceneObject;
}

class HowTo : public engine::Component {
public:
    std::string presetname = "Random Presets"; // what the help shows for the bullet camera
    // The object of the scene's bullet camera (its "AS_ActionCamera" component), found at start.
    // The camera is reached through its registered fields PresetIndex and ActionPresets, so the
    // help works with whichever bullet camera the build carries, or none.
    engine::Ref<engine::SceneObject> actioncam;

private:
    void onStart() override;
    void onFrame() override;
    void onOverlay() override;

    engine::Component* actionCamera() const; // the bullet camera component on actioncam, or null
    void nextPreset(engine::Component& camera);

    std::string shownPreset_; // the preset name `help_` was written for
    std::string help_;        // written when the preset changes, not every frame
};
