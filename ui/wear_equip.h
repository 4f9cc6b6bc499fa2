#pragma once
// Shows the wear in use ("CurrentWearNum") on a figure: of its up to four wear objects, the one
// of that index, and none while nothing is worn.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

class WearEquip : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> wears;

protected:
    void onStart() override;
};
