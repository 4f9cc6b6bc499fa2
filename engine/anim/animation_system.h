#pragma once
// The animation of an engine: the clip library and every enabled Animation on an active object,
// moved on by the game clock's delta in the frame's late step (after routines), in the order
// they were enabled.
//
// An Animation with animateWhenHidden false writes no pose while no enabled camera can see the
// shapes of its hierarchy. Whether one can is looked at again every LookEvery frames, the
// animations' looks spread over those frames, so a crowd out of view costs little.

#include "engine/anim/clip_library.h"
#include "engine/core/engine_module.h"
#include "engine/render/camera.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animation;
class Engine;
class SceneObject;

class AnimationSystem : public EngineModule {
public:
    // The engine's animation, added to its modules on first use.
    static AnimationSystem& of(Engine& engine);

    explicit AnimationSystem(Engine& engine);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    ClipLibrary& clips() { return clips_; }

    static constexpr int LookEvery = 4; // frames between two looks at whether a hierarchy is seen

private:
    friend class Animation;

    void join(Animation& animation);
    void leave(Animation& animation);
    void lateFrame() override;
    // Whether the animation's hierarchy is seen, looked at again when its turn comes.
    bool seen(Animation& animation, std::size_t index);

    Engine& engine_;
    ClipLibrary clips_;
    std::vector<Animation*> members_; // null where one left
    std::vector<Camera::Sight> sights_;
    std::int64_t sightsFrame_ = -1; // the frame sights_ were taken in
};

} // namespace engine
