/*
 * Gives a component its working calls by passing them on to its object and, through the object, to
 * the engine's scheduler and routines. Almost everything here needs object_ to be set; setEnabled
 * alone copes without it. The component itself keeps only flags, among them the two that record
 * whether it ever used the scheduler or routines.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking, without an object or in an inactive hierarchy, only the flag changes and the
    // engine is not told.
    if (!woken_ || !object_ || !object_->activeInHierarchy()) return;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

void Component::leftDefault(FrameHook hook) const {
    // One bit per hook, added to those already set: Overlay has value 2, so it sets 1 << 2 = 4.
    // The bit belongs to the class, so one component's call settles it for all of them.
    if (type_) type_->lacking_ |= static_cast<unsigned char>(1u << static_cast<unsigned>(hook));
}

bool Component::isLive() const {
    return live_;
}

void Component::message(std::string_view name, const std::any& arg) const {
    object_->message(name, arg);
}

void Component::messageUp(std::string_view name, const std::any& arg) const {
    object_->messageUp(name, arg);
}

void Component::messageDown(std::string_view name, const std::any& arg) const {
    object_->messageDown(name, arg);
}

void Component::schedule(std::string name, float delay, std::function<void()> call) {
    Engine& e = engine();
    usedScheduler_ = true;
    // The scheduler gets an absolute game time: a delay of 0.5 at time 10 falls due at 10.5. The
    // interval 0 marks a call that does not repeat.
    e.scheduler().add(*this, std::move(name), e.time().now() + delay, 0, std::move(call));
}

void Component::scheduleRepeating(std::string name, float firstDelay, float interval,
                                  std::function<void()> call) {
    Engine& e = engine();
    usedScheduler_ = true;
    // A repeating call with no interval runs once per frame.
    e.scheduler().add(*this, std::move(name), e.time().now() + firstDelay,
                      interval > 1e-6f ? interval : 1e-6f, std::move(call));
}

void Component::cancelScheduled(std::string_view name) {
    engine().scheduler().cancel(*this, name);
}

void Component::cancelAllScheduled() {
    engine().scheduler().cancelAll(*this);
}

bool Component::isScheduled(std::string_view name) const {
    return engine().scheduler().has(*this, name);
}

RoutineId Component::startRoutine(Routine routine) {
    // A refused routine is logged and gives id 0. The component's own enabled flag is not asked,
    // only its object's activity and whether it is being destroyed.
    if (destroying_ || !object_->activeInHierarchy()) {
        engine().log().fail("component {} on '{}' cannot start a routine while inactive", type_->name(),
                            object_->name());
        return 0;
    }
    // Set before start, because the routine runs up to its first wait inside that call.
    usedRoutines_ = true;
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

} // namespace engine
