#pragma once
// Fades and switches off a whole subtree of widgets: alpha multiplies down the tree, and the
// flags hold for everything below (a group under a non-interactable one is non-interactable).

#include "engine/core/component.h"

namespace engine {

class TransparencyGroup : public Component {
public:
    float alpha = 1;           // 0..1, multiplies the colours below
    bool interactable = true;  // false: the pointer still stops here, but nothing below hears it
    bool blocksPointer = true; // false: the pointer passes through to what lies beneath
};

} // namespace engine
