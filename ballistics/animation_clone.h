#pragma once
// An animation that mirrors another one: it takes the source's clips and plays its own default
// state while the source plays (hands and weapon of a separately drawn weapon model).

#include "engine/core/component.h"

namespace engine {
class Animation;
}

class AnimationClone : public engine::Component {
public:
    engine::Ref<engine::Animation> Source;

private:
    void onStart() override;
    void onFrame() override;
    bool takeClip(); // false when there is no own animation or no source
};
