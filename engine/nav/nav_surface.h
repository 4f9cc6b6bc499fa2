#pragma once
// Marks an object whose MeshShape, placed by its world transform, goes into the navigation mesh.
// Mark the ground and everything standing on it: floors, streets and roofs become walkable where
// they are flat enough, walls and buildings cut holes by their slope and height.

#include "engine/core/component.h"

namespace engine {

class NavSurface : public Component {
private:
    void onWake() override; // makes sure the navigation is there when the scene finishes loading
};

} // namespace engine
