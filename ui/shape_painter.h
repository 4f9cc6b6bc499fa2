#pragma once
// The menus' pictures, painted in code: icons (coin, energy, lock, gear, arrows...) and the
// rounded frames and shades the panels are built of. Each is described here in the engine's
// painter's shapes (engine/paint) and drawn at `size` pixels, so edges are smooth at any size;
// colours are part of the picture unless it is a white shape meant to be tinted by its image's
// colour.

#include "engine/core/enum_names.h"
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Picture;
}

enum class UIShapeKind : int {
    RoundedBox, // white, corners of `radius` pixels; sliced so corners keep their size
    Circle,     // white disc
    Coin,       // gold coin with a star
    Brawn,      // energy bolt
    Lock,       // padlock
    Gear,       // settings wheel, white
    ArrowLeft,  // chevrons, white
    ArrowRight,
    Close,    // a cross, white
    Plus,     // a plus sign, white
    Play,     // a triangle pointing right, white
    Vignette, // black, clear in the middle and darker towards the edges
    Reticle,  // a scope's ring and cross hairs, white
    Music,    // a note, white
    Speaker,  // a loudspeaker, white
    Gift,     // a wrapped present
    Calendar, // a sign-in calendar page
    Wheel,    // a prize wheel
    Grid,     // a three-by-three box grid
    Rifle,    // a rifle's side view, white
    GlossBar, // a vertical white gloss: clear at the bottom, brighter at the top
    Backdrop, // a dusk-blue screen background, lighter in the middle
    BarFill,  // a progress bar's amber fill, rounded by `radius` and sliced like a box
};
ENUM_NAMES(UIShapeKind, RoundedBox, Circle, Coin, Brawn, Lock, Gear, ArrowLeft, ArrowRight, Close, Plus, Play,
           Vignette, Reticle, Music, Speaker, Gift, Calendar, Wheel, Grid, Rifle, GlossBar, Backdrop,
           BarFill);

// The kinds whose corners keep `radius` canvas units however their image is stretched.
bool isSlicedShape(UIShapeKind kind);

std::shared_ptr<engine::Picture> paintShape(UIShapeKind kind, int size, float radius);
