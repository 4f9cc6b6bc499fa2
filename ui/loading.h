#pragma once
// The classic loading scene's script: five seconds after the scene starts it loads the build
// index the classic menu chose (MainMenuStatics::leveltoload + 1).

#include "engine/core/component.h"

class Loading : public engine::Component {
public:
    float timer = 5; // seconds left before the load

    static constexpr float WaitSeconds = 5;

private:
    void onStart() override;
    void onFrame() override;

    bool requested_ = false; // the load has been asked for
};
