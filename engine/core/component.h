#pragma once
// A behaviour attached to a scene object. The engine calls its hooks in the order of the frame:
//
//   onWake       once, when its object is first active (after every field and reference is set)
//   onEnable     each time it becomes enabled on an active object (right after onWake the first time)
//   onStart      once, before its first onPhysicsStep or onFrame
//   onPhysicsStep every fixed physics step, before the world steps
//   onFrame      every frame
//   onTriggerEnter / onCollision   after the world step, when its collider meets another
//   onOverlay    while the immediate-mode overlay is drawn (windowed runs only)
//   onDisable    when it stops being enabled and active, and before onDestroy
//   onDestroy    once, at the end of the frame its destruction falls due (only if it woke)
//
// A component on an inactive object gets no calls at all. Hooks have empty defaults. An override
// never calls the default of onPhysicsStep, onFrame or onOverlay: reaching that default tells the
// engine the class has no such hook, and it calls it no more for any component of the class.

#include "engine/core/component_type.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class ComponentType;
class Engine;
class SceneObject;
class Transform;
struct Collision;

class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isLive() const;
    bool isDestroying() const { return destroying_; }

    // Lookup on the own object and its hierarchy (forwards to the object).
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInTree(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Named messages (forward to the object).
    void message(std::string_view name, const std::any& arg = {}) const;
    void messageUp(std::string_view name, const std::any& arg = {}) const;
    void messageDown(std::string_view name, const std::any& arg = {}) const;

    // Scheduled calls on game time: held while the time scale is 0 and while the object is
    // inactive, dropped when this component is destroyed. A name identifies them for cancelling.
    void schedule(std::string name, float delay, std::function<void()> call);
    void scheduleRepeating(std::string name, float firstDelay, float interval, std::function<void()> call);
    void cancelScheduled(std::string_view name);
    void cancelAllScheduled();
    bool isScheduled(std::string_view name) const;

    // Routines run until their first wait at once, then resume in the frame's routine step.
    // They end with this component, when its object is deactivated, or when stopped.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

protected:
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() { leftDefault(FrameHook::PhysicsStep); }
    virtual void onFrame() { leftDefault(FrameHook::Frame); }
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollision(const Collision& /*contact*/) {}
    virtual void onOverlay() { leftDefault(FrameHook::Overlay); }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct HookCaller;

    void leftDefault(FrameHook hook) const;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::size_t pendingSlot_ = 0;        // index + 1 in the engine's pending-start list, 0 when not there
    std::vector<std::size_t> liveSlots_; // index in each live list of its lineage, while live
    std::array<std::size_t, FrameHookCount> hookSlots_{}; // index + 1 in each hook list, 0 when not there
    bool counted_ = false;                                // in the engine's count of components, until freed
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable has run and onDisable has not
    bool destroying_ = false;
    bool usedScheduler_ = false; // lets the engine skip the scheduler and routine lists
    bool usedRoutines_ = false;  // for components that never used them
};

// The engine's subsystems (physics, overlay) call hooks through this.
struct HookCaller {
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void collision(Component& c, const Collision& contact) { c.onCollision(contact); }
    static void overlay(Component& c) { c.onOverlay(); }
};

} // namespace engine

#include "engine/core/scene_object.h"

namespace engine {

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return object_->getComponents<T>();
}
template <class T>
T* Component::getComponentInTree(bool includeInactive) const {
    return object_->getComponentInTree<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

} // namespace engine
