#pragma once
// A bounce for a touched button: it grows by `Rate` when the pointer comes over it or presses it
// and settles back when the pointer leaves or lifts, on the real clock, so it works in a pause.
// It watches the pointer target on its own object (the button), which hears the pointer first.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class PointerTarget;
}

class ButtonAnime : public engine::Component {
public:
    float Rate = 1.15f;              // scale factor while touched
    float btnTime = 0.25f;           // seconds of each change
    engine::Vec3 BaseScale{1, 1, 1}; // the rect's scale when this started

protected:
    void onStart() override;
    void onFrame() override;

private:
    void ScaleTo(float factor);

    engine::Ref<engine::PointerTarget> target_;
    bool hovered_ = false;
    bool pressed_ = false;
    engine::Tween bounce_;
};
