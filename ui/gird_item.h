#pragma once
// A box of the nine-box grid: its lid (`box`) shows while it is closed (state 0) and is gone
// once it is opened (state 1).

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GirdItem : public engine::Component {
public:
    int id = 0;    // the grid prize it holds
    int state = 0; // 0 closed, 1 opened
    engine::Ref<engine::SceneObject> box;

    void InitItem() { UpdateState(state); }
    // Other states only change the field.
    void UpdateState(int newState);
};
