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
    // World units one repeat of the picture covers across and up each face, from the mesh's
    // lowest corner, whatever the object's size: a facade picture of one window bay and storey
    // repeats over a wall of any width and height. On level faces the picture's up runs along z
    // (a road's markings along a road laid along z). Zero: the picture once over each face.
    Vec2 pictureTile{0, 0};
    bool lit = true;          // false: drawn at full colour, no light or shadow
    bool transparent = false; // blended by color's alpha, drawn after opaque objects
    bool castShadows = true;
};

} // namespace engine
