/*
 * Mirrors the source animation by taking over its clips and default clip name at start and again
 * on every frame, so a changed source shows up without a restart.
 */
#include "ballistics/animation_clone.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"

REGISTER_COMPONENT(AnimationClone,
                   FIELD(Source));

bool AnimationClone::takeClip() {
    engine::Animation* own = getComponent<engine::Animation>();
    engine::Animation* source = Source.get();
    if (!own || !source) return false;
    if (own->clips != source->clips) own->clips = source->clips;
    own->defaultClip = source->defaultClip;
    return true;
}

void AnimationClone::onStart() {
    takeClip();
}

void AnimationClone::onFrame() {
    // takeClip runs first because its success proves both the source and the own animation exist,
    // and the lines below dereference them unchecked.
    if (!takeClip() || !Source->isPlaying()) return;
    engine::Animation& own = *getComponent<engine::Animation>();
    const auto& states = own.states();
    if (states.empty()) return;
    // The default state, by its name or its clip's path; the first state when none is named.
    std::string name = own.defaultClip;
    // "rifle/idle" becomes "idle"; a path ending in a slash leaves an empty name and falls through
    // to the first state.
    if (std::size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty()) name = states.front()->name();
    if (!own.isPlaying(name)) own.play(name);
}
