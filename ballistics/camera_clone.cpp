/*
 * Brings the camera on its object in line with Source at each physics step: culling mask, pose
 * and, if CopyFOV is set, field of view. Does nothing while either camera is absent.
 */
#include "ballistics/camera_clone.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace {
// Objects on this layer stop being drawn 15 units out.
constexpr int NearLayer = 10;
constexpr float NearLayerDistance = 15; // world units
} // namespace

REGISTER_COMPONENT(CameraClone,
                   FIELD(Source),
                   FIELD(CopyFOV));

void CameraClone::onStart() {
    auto* own = getComponent<engine::Camera>();
    if (!own) return;
    std::fill(own->layerCullDistances.begin(), own->layerCullDistances.end(), 0.0f); // 0: the far plane
    own->layerCullDistances[NearLayer] = NearLayerDistance;
}

void CameraClone::onPhysicsStep() {
    engine::Camera* source = Source.get();
    auto* own = getComponent<engine::Camera>();
    if (!source || !own) return;
    if (CopyFOV) own->fieldOfView = source->fieldOfView;
    own->cullingMask = source->cullingMask;
    const engine::Transform& from = source->transform();
    engine::Transform& to = transform();
    to.setPositionAndRotation(from.position(), from.rotation());
    // Written after the world pose, so the source's local pose is the one that stays.
    to.setLocalRotation(from.localRotation());
    to.setLocalPosition(from.localPosition());
}
