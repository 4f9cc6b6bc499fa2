#pragma once
// The animation of an engine: the clip library and every enabled Animation on an active object,
// moved on by the game clock's delta in the frame's late step (after routines), in the order
// they were enabled.
//
//     AnimationSystem& anim = AnimationSystem::of(engine);
//     anim.setVisibilityTest([&](const SceneObject& o) { return renderer.wasDrawn(o); });

#include "engine/anim/clip_library.h"
#include "engine/core/engine_module.h"

#include <functional>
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

    // Tells Animations that skip unseen objects (animateWhenHidden false) whether an object is
    // seen. Whatever draws the scene sets it; an empty test counts every object as seen.
    void setVisibilityTest(std::function<bool(const SceneObject&)> test) { isSeen_ = std::move(test); }
    bool isSeen(const SceneObject& object) const { return !isSeen_ || isSeen_(object); }

private:
    friend class Animation;

    void join(Animation& animation);
    void leave(Animation& animation);
    void lateFrame() override;

    Engine& engine_;
    ClipLibrary clips_;
    std::function<bool(const SceneObject&)> isSeen_;
    std::vector<Animation*> members_; // null where one left
};

} // namespace engine
