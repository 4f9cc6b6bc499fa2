/*
 * Picks a tweeny curve by enum value and runs it from 0 to 1, so that the result is itself the
 * eased fraction.
 */
#include "engine/tween/ease.h"

// The library's header relies on these without including them.
#include <cstddef>
#include <cstdint>
#include <tweeny/tweeny.h>

namespace engine {

float ease(Ease curve, float t) {
    using curves = tweeny::easing;
    // Without a default case, compilers can warn when a new Ease value is not handled.
    switch (curve) {
    case Ease::OutQuadratic:
        return curves::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::Linear:
        return curves::linear.run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
        return curves::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::OutCircular:
        return curves::circularOut.run(t, 0.0f, 1.0f);
    case Ease::OutQuintic:
        return curves::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
        return curves::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return curves::cubicInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

} // namespace engine
