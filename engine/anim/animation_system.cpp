/*
 * Steps the joined animations by the clock's delta and answers whether cameras see them. Camera
 * sights are gathered on the first look of a frame and shared by that frame's later looks.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

AnimationSystem& AnimationSystem::of(Engine& engine) {
    return engine.moduleOrAdd<AnimationSystem>();
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), clips_(engine.assets()) {}

void AnimationSystem::join(Animation& animation) {
    if (std::find(members_.begin(), members_.end(), &animation) == members_.end())
        members_.push_back(&animation);
}

void AnimationSystem::leave(Animation& animation) {
    // The slot is nulled, not erased, so lateFrame's index stays right when a handler disables an
    // animation mid-loop; lateFrame erases the nulls afterwards.
    std::replace(members_.begin(), members_.end(), &animation, static_cast<Animation*>(nullptr));
}

void AnimationSystem::lateFrame() {
    float dt = engine_.time().delta();
    // Index loop: an event's handler may enable or disable animations, this one included.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (Animation* a = members_[i]) a->advance(dt, a->animateWhenHidden || seen(*a, i));
    std::erase(members_, nullptr);
}

bool AnimationSystem::seen(Animation& animation, std::size_t index) {
    const std::int64_t frame = engine_.time().frameCount();
    // With LookEvery 4, index 0 is due on frames 0, 4, 8 and index 1 on frames 3, 7, 11.
    const bool due = (frame + static_cast<std::int64_t>(index)) % LookEvery == 0;
    if (animation.sightKnown_ && !due) return animation.seen_;
    if (sightsFrame_ != frame) {
        sightsFrame_ = frame;
        sights_.clear();
        for (const Camera* c : engine_.live<Camera>())
            sights_.push_back(c->sight());
    }
    animation.seen_ = animation.seenBy(sights_);
    animation.sightKnown_ = true;
    return animation.seen_;
}

} // namespace engine
