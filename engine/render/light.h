#pragma once
// A light on its object: a directional light shines along the object's +Z from infinitely far
// (the sun); a spot light shines along +Z from the object's position in a cone. One directional
// light with castShadows set throws shadows; the renderer uses the first such light it finds.

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

enum class LightKind : int {
    Directional = 0,
    Spot = 1,
};
ENUM_NAMES(LightKind, Directional, Spot);

class Light : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;          // multiplies color; 0 is off
    float range = 20;             // spot: world units to where the light has faded out
    float spotAngle = 40;         // spot: the whole cone, degrees
    bool castShadows = false;     // directional only
    float shadowStrength = 0.75f; // 0: shadows invisible, 1: shadowed faces get ambient light only
    float shadowDistance = 120;   // world units from the camera within which shadows are drawn
};

} // namespace engine
