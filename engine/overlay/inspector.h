#pragma once
// The debug inspector: the loaded scenes' object trees, the selected object's transform and its
// components' fields (from their field tables), the time scale and the frame statistics. Drawn
// as one overlay window, within an overlay frame.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

#include <functional>

namespace engine {

class Engine;
struct FieldInfo;

class Inspector {
public:
    explicit Inspector(Engine& engine) : engine_(engine) {}

    void draw(bool& open); // `open` turns false when its window is closed
    void select(SceneObject& object) { selected_ = &object; }

private:
    void drawStatistics();
    void drawTree(SceneObject& object);
    void drawSelected(SceneObject& object);
    void drawComponent(Component& component, int index);

    Engine& engine_;
    Ref<SceneObject> selected_;
    std::function<void()> pending_; // a flag change clicked this frame
    float smoothedFrameTime_ = 0;   // seconds, eased so the figure can be read
};

} // namespace engine
