#pragma once
// Draws its object's MeshShape with a material. Objects with the same shape and material kind
// (picture, lit, transparent) are drawn together in one batch whatever their colours, so a
// scene of thousands of objects costs a few dozen draw calls. Disabling the component hides the
// object.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Color color{0.8f, 0.8f, 0.8f, 1}; // multiplies the picture; alpha is used when transparent
    PictureRef picture;               // assets/pictures/PATH.png; empty: plain colour
    bool lit = true;                  // false: drawn at full colour, no light or shadow
    bool transparent = false;         // blended by color's alpha, drawn after opaque objects
    bool castShadows = true;
};

} // namespace engine
