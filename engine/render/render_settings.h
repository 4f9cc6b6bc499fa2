#pragma once
// The look of a scene: its sky, ambient light and fog. A scene carries at most one; without one
// the renderer uses these defaults (a clear day with a light haze).

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

enum class FogMode : int {
    Off = 0,
    Linear = 1,      // none before fogStart, full at fogEnd
    Exponential = 2, // 1 - exp(-(fogDensity * distance)^2): a haze that thickens with distance
};
ENUM_NAMES(FogMode, Off, Linear, Exponential);

class RenderSettings : public Component {
public:
    Color skyTop{0.32f, 0.55f, 0.86f, 1};       // straight up
    Color skyHorizon{0.78f, 0.86f, 0.92f, 1};   // at eye level
    Color skyBottom{0.55f, 0.58f, 0.6f, 1};     // straight down
    Color ambientColor{0.62f, 0.66f, 0.74f, 1}; // light reaching every lit face
    float ambientIntensity = 1;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.78f, 0.86f, 0.92f, 1};
    float fogStart = 60;       // world units (linear)
    float fogEnd = 600;        // world units (linear)
    float fogDensity = 0.004f; // per world unit (exponential)
};

} // namespace engine
