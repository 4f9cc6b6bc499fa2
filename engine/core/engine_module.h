#pragma once
// A subsystem that takes part in the frame (input, physics, animation, rendering...). The
// engine calls its modules in the order they were added, at these points of the frame.

namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;

    virtual void pollInput() {}                      // start of the frame
    virtual void stepWorld(float /*step*/) {}        // once per physics step, after onPhysicsStep
    virtual void afterWorldStep() {}                 // deliver contacts and triggers of that step
    virtual void lateFrame() {}                      // after routines: animation, navigation, tweens
    virtual void render() {}                         // draw the frame
    virtual void sceneUnloading(Scene& /*scene*/) {} // before a scene's objects are destroyed
    virtual void sceneLoaded(Scene& /*scene*/) {}    // after a scene's objects woke
};

} // namespace engine
