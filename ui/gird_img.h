#pragma once
// The prize under a box of the nine-box grid: its picture (coins or brawns) stays shrunk to
// nothing until its box is opened, then grows in.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <memory>

namespace engine {
class Image;
class Picture;
} // namespace engine

class GirdImg : public engine::Component {
public:
    int id = 0;
    int type = 1;  // 1 coins, 2 brawns
    int state = 0; // its box's: 0 closed, 1 opened
    engine::Ref<engine::Image> reward;

    // Takes the image on its own object as `reward`, gives it `picture`, shrinks it to nothing,
    // and grows it in when the box is open.
    void InitItem(std::shared_ptr<engine::Picture> picture);
    // Grows `reward` to full size over a second of real time, then gives it its picture's size.
    void ShowImg();
};
