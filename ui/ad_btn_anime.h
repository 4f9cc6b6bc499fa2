#pragma once
// Makes an advertisement button wobble: it swings to 20 degrees and back, `fadeTime` seconds
// each way, for as long as it lives, on the real clock so that it also wobbles in a pause.

#include "engine/core/component.h"

class AdBtnAnime : public engine::Component {
public:
    float fadeTime = 1; // seconds per swing

protected:
    void onStart() override;
};
