#pragma once
// The four rifles the player rig carries, drawn from the side for the gun shop, and each one's
// scope picture. Rifle n (1..4) is the rig's model Gun<n>, with its colours and its parts.

#include "engine/paint/painter.h"

// A 640 x 200 side view, muzzle to the right, on a clear background.
engine::Painter rifleSideView(int model);
// The scope's view for rifle n: a 1024 x 1024 lens in a black tube with that rifle's reticle.
engine::Painter scopeView(int model);
