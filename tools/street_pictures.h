#pragma once
// The pictures the street pieces repeat over their faces (MeshRenderer.pictureTile), each one
// repeat of a pattern that meets itself at every edge. Light parts are white or grey so that a
// piece's colour tints them; each says the world size one repeat is drawn for.

#include "engine/paint/painter.h"

#include <string>
#include <vector>

struct StreetPicture {
    std::string name; // under pictures/Street/
    engine::Painter picture;
};

// Facade (3 x 3.2: one window bay of one storey), Shopfront (3 x 3.2), Warehouse (3 x 3.2: high
// strip windows), Road (7 x 7: two lanes, edge lines, a dashed middle line, along the picture's
// up), Zebra (7 x 4), Paving (2 x 2), Corrugated (0.6 x 1: ribs), ChainLink (1 x 1, clear between
// the wires), Awning (1 x 1: two stripes), Water (8 x 8: ripples).
std::vector<StreetPicture> streetPictures();
