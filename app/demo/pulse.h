#pragma once
// Grows and shrinks its object in a routine: a step up, a pause, a step back, forever.

#include "engine/core/component.h"

class Pulse : public engine::Component {
public:
    float grow = 1.5f;  // scale at the top of a beat
    float beat = 0.25f; // seconds up, then seconds down
    int beats = 0;      // how many beats so far

private:
    void onStart() override;
    engine::Routine beatForever();
    engine::Routine stepTo(float scale);
};
