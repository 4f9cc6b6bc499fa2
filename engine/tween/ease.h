#pragma once
// Easing curves: how a tween's progress through its duration maps to progress between its values.

namespace engine {

enum class Ease {
    OutQuadratic, // the default: fast start, gentle stop
    Linear,
    OutBounce, // lands and bounces three times, never above 1
    OutCircular,
    OutQuintic,
    InOutBack, // pulls back below 0 first and overshoots above 1 before settling
    InOutCubic,
};

// The eased progress for a linear progress t in [0, 1]; 0 at 0 and 1 at 1 for every curve.
float ease(Ease curve, float t);

} // namespace engine
