#pragma once
// The corner points of a closed path that movers follow (BezierMover). With `check` set the list
// is reversed once, so the same movers travel the loop the other way.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class AIWayPoints : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> waypoints; // the path's corners, in travel order
    bool check = false;                                      // reverse the list at start

    // The waypoints in travel order. The reversal happens at start or at this first read,
    // whichever comes first, so a mover never sees the list the wrong way round whatever order
    // the objects start in (or when the path's object is inactive).
    const std::vector<engine::Ref<engine::SceneObject>>& route();

private:
    void onStart() override;

    bool settled_ = false; // the start's reversal is done
};
