#include "actors/wheel_spin.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

REGISTER_COMPONENT(WheelSpin, FIELD(wheels), FIELD(radius));

void WheelSpin::onEnable() {
    // Whatever moved the vehicle while the wheels were off does not turn them afterwards.
    lastPosition_ = transform().position();
}

void WheelSpin::onFrame() {
    const engine::Vec3 now = transform().position();
    const float travelled = glm::dot(now - lastPosition_, transform().forward());
    lastPosition_ = now;
    if (travelled == 0 || !(radius > 0)) return;
    // Turning about +x carries a wheel's top forward, as rolling ahead does.
    const engine::Quat turn =
        engine::math::angleAxis(travelled / radius * engine::math::Rad2Deg, engine::math::Right);
    for (const engine::Ref<engine::SceneObject>& wheel : wheels)
        if (engine::SceneObject* w = wheel.get())
            w->transform().setLocalRotation(glm::normalize(w->transform().localRotation() * turn));
}
