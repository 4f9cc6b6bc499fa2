/*
 * Draws the help panel and moves the scene's bullet camera to its next preset when F is pressed.
 * The start finds the object that carries the camera unless one is already set; on a key press the
 * component is looked up on that object and passed to nextPreset. That changes the camera's index
 * and `presetname`, from which the overlay rewrites its text.
 */
#include "rifle/how_to.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"

#include <algorithm>
#include <string>
#include <typeindex>

REGISTER_COMPONENT(HowTo,
                   FIELD(presetname),
                   FIELD(actioncam));

namespace {

constexpr const char* RandomPresets = "Random Presets";

const engine::ComponentType* actionCameraType() {
    return engine::ComponentRegistry::find("AS_ActionCamera");
}

// Matches the exact runtime type, so a class derived from it does not count. The null test comes
// first because a failed lookup of the component's own type could otherwise equal a missing
// `type`.
bool isOfType(const engine::Component& c, const engine::ComponentType* type) {
    return type && engine::ComponentRegistry::find(std::type_index(typeid(c))) == type;
}

} // namespace

void HowTo::onStart() {
    const engine::ComponentType* type = actionCameraType();
    if (actioncam || !type) return;
    for (engine::Component* c : engine().findComponents<engine::Component>())
        if (isOfType(*c, type)) {
            actioncam = &c->object();
            return;
        }
}

engine::Component* HowTo::actionCamera() const {
    const engine::SceneObject* holder = actioncam.get();
    const engine::ComponentType* type = actionCameraType();
    if (!holder || !type) return nullptr;
    for (const auto& c : holder->components())
        if (isOfType(*c, type)) return c.get();
    return nullptr;
}

void HowTo::onFrame() {
    const engine::Input* input = engine().module<engine::Input>();
    if (!input || !input->keyPressed("f")) return;
    if (engine::Component* camera = actionCamera()) nextPreset(*camera);
}

void HowTo::nextPreset(engine::Component& camera) {
    // Not null here: actionCamera returns a component only when the type is registered.
    const engine::ComponentType* type = actionCameraType();
    const engine::FieldInfo* index = type->field("PresetIndex");
    const engine::FieldInfo* presets = type->field("ActionPresets");
    if (!index || index->kind != engine::FieldKind::Int || !presets ||
        presets->kind != engine::FieldKind::List) {
        engine().log().fail(
            "HowTo on '{}': the bullet camera has no PresetIndex or ActionPresets; F does nothing",
            object().name());
        // Forgetting the camera makes later presses of F stop in onFrame, so the failure is logged
        // once and not at every press.
        actioncam.reset();
        return;
    }
    int& presetIndex = *static_cast<int*>(index->address(camera));
    const auto count = static_cast<int>(presets->listSize(presets->address(camera)));
    // Index -1 stands for random. With three presets the presses give 0, 1, 2 and then 3, which is
    // past the end and goes back to -1. With an empty list each press ends at -1.
    presetIndex += 1;
    presetname = "Preset " + std::to_string(presetIndex);
    if (presetIndex >= count) {
        presetIndex = -1;
        presetname = RandomPresets;
    }
}

void HowTo::onOverlay() {
    if (help_.empty() || shownPreset_ != presetname) {
        shownPreset_ = presetname;
        help_ = "\n  How to play\n\n"
                "   - Shoot :Left Mouse\n"
                "   - Zoom :Right Mouse\n"
                "   - Zoom Scale:Scroll Mouse\n"
                "   - Keep Breath :Hold Left Shift\n"
                "   - Switch Guns :Q \n"
                "   - Change Bullet Action :F \n"
                "     " +
                presetname;
    }
    // Laid out for a screen 720 pixels on its short side, and grown or shrunk with it.
    const engine::Input* input = engine().module<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2{1280, 720};
    // The shorter side decides, so the panel keeps its proportions in any orientation: 1920 by
    // 1080 gives 1.5 and a panel of 450 by 255 pixels.
    const float s = std::min(screen.x, screen.y) / 720;
    const engine::overlay::Rect area{20 * s, 20 * s, 300 * s, 170 * s};
    engine::overlay::fillRect(area, {0, 0, 0, 0.45f}, 4 * s);
    engine::overlay::textArea(help_, area, 14 * s, engine::Color::white);
}
