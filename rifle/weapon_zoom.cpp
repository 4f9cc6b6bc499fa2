/*
 * Switches a model's renderers off while the camera counts as zoomed, and picks the overlay
 * picture from the same flag. onStart collects the objects that Hiding acts on, onFrame sets
 * IsZoom and applies it to them, and onOverlay only reads the flag.
 */
#include "rifle/weapon_zoom.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "rifle/overlay_pictures.h"

REGISTER_COMPONENT(WeaponZoom,
                   FIELD(CrosshairImg),
                   FIELD(CrosshairZoom),
                   FIELD(FPSCamera),
                   FIELD(ThresholdFOV),
                   FIELD(IsZoom),
                   FIELD(objectTemp),
                   FIELD(saved),
                   MESSAGE(Hiding),
                   MESSAGE(SaveScale));

namespace {
constexpr float ScopeScreens = 1.8f; // scope picture side, in screen heights
} // namespace

void WeaponZoom::SaveScale() {
    // Clearing first keeps a repeated call from piling up entries. An object with two renderers is
    // still listed twice, which only sets the same state again.
    objectTemp.clear();
    for (engine::MeshRenderer* r : object().getComponentsInTree<engine::MeshRenderer>(true))
        objectTemp.emplace_back(&r->object());
    saved = true;
}

void WeaponZoom::Hiding(bool show) {
    // The renderers are switched rather than their objects, so that a renderer on the model's
    // own object cannot switch this component off with it.
    for (const engine::Ref<engine::SceneObject>& ref : objectTemp)
        if (const engine::SceneObject* o = ref.get())
            for (engine::MeshRenderer* r : o->getComponents<engine::MeshRenderer>())
                r->setEnabled(show);
}

void WeaponZoom::onStart() {
    SaveScale();
    if (!FPSCamera && object().parent())
        if (engine::SceneObject* found = engine().find("FPSCamera"))
            FPSCamera = found->getComponent<engine::Camera>();
}

void WeaponZoom::onFrame() {
    const engine::Camera* camera = FPSCamera.get();
    // Without a camera, IsZoom and the renderers keep their last state.
    if (!camera) return;
    if (!saved) SaveScale();
    // The threshold itself counts as zoomed: at 45, a view of 45 hides the model and 45.1 shows
    // it. A camera that is not live never counts as zoomed.
    IsZoom = camera->fieldOfView <= ThresholdFOV && camera->isLive();
    Hiding(!IsZoom);
}

void WeaponZoom::onOverlay() {
    if (!IsZoom)
        rifle_overlay::drawCrosshair(engine(), CrosshairImg);
    else
        rifle_overlay::drawCentredSquare(engine(), CrosshairZoom,
                                         rifle_overlay::screen(engine()).y * ScopeScreens);
}
