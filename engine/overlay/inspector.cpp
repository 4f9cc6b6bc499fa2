/*
 * Draws the inspector window anew each frame from the live scenes, with no copy of the tree. The
 * tree sets the selection, and the selected object's transform and component fields are drawn
 * below it in the same frame. Active and enabled checkboxes do not act at once: they store a call
 * in pending_, which draw runs after the window is finished. Selection and pending call hold Refs,
 * so an object may disappear between frames or before the call runs.
 */
#include "engine/overlay/inspector.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/overlay/field_editor.h"
#include "engine/render/renderer.h"

#include <imgui.h>

#include <string>
#include <utility>

namespace engine {

namespace {

// Each new frame time moves the shown figure this share of the way, so it settles in a second.
constexpr float FrameTimeEasing = 0.05f;
constexpr float MaxTimeScale = 2.0f;

} // namespace

void Inspector::draw(bool& open) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    // ImGui wants End after every Begin, even when Begin returns false for a collapsed window.
    if (!ImGui::Begin("Inspector (F1)", &open)) {
        ImGui::End();
        return;
    }
    drawStatistics();
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const Scene* scene : engine_.loadedScenes()) {
            const std::string title = scene->name().empty() ? "(unnamed scene)" : scene->name();
            // The scene's address is the node ID, so scenes with equal or missing names open and
            // close separately.
            if (!ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s", title.c_str())) continue;
            for (const auto& root : scene->roots())
                drawTree(*root);
            ImGui::TreePop();
        }
    }
    // A selected object that has since been destroyed gives null, and the section is left out.
    if (SceneObject* object = selected_.get()) drawSelected(*object);
    ImGui::End();
    // Flags flip after the walk: enabling may create objects in the lists being walked.
    if (pending_) std::exchange(pending_, nullptr)();
}

void Inspector::drawStatistics() {
    Time& time = engine_.time();
    // Unscaled time keeps the figures true when the slider below slows or stops the game.
    const float frame = time.unscaledDelta();
    // The first frame sets the value outright. After that a shown 16 ms and a new frame of 36 ms
    // give 16 + 20 * 0.05 = 17 ms.
    smoothedFrameTime_ =
        smoothedFrameTime_ <= 0 ? frame : smoothedFrameTime_ + (frame - smoothedFrameTime_) * FrameTimeEasing;
    const float fps = smoothedFrameTime_ > 0 ? 1 / smoothedFrameTime_ : 0;
    ImGui::Text("frame %.2f ms  %.0f fps  #%lld", smoothedFrameTime_ * 1000, fps,
                static_cast<long long>(time.frameCount()));
    // An engine without a renderer module simply shows no drawing figures.
    if (const Renderer* renderer = engine_.module<Renderer>())
        ImGui::Text("draw calls %d  triangles %d", renderer->stats().drawCalls, renderer->stats().triangles);
    float scale = time.scale();
    if (ImGui::SliderFloat("time scale", &scale, 0, MaxTimeScale)) time.setScale(scale);
}

// Draws one row and then, if it is open, its children by recursion. The object's address scopes
// the IDs, as every row uses the same "##active" and "node" labels.
void Inspector::drawTree(SceneObject& object) {
    ImGui::PushID(&object);
    // The checkbox flips this copy only; the object keeps its flag until the pending call runs.
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active))
        pending_ = [target = Ref<SceneObject>(&object), active] {
            if (target) target->setActive(active);
        };
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // The same test decides the push here and the pop below. They stay paired because flag changes
    // wait until the walk is over.
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool opened = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the row; a click elsewhere on it selects the
    // object.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
    if (opened) {
        for (const auto& child : object.childList())
            drawTree(*child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::drawSelected(SceneObject& object) {
    // Returns before PushID, so there is nothing to pop.
    if (!ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) return;
    ImGui::PushID(&object);
    ImGui::Text("%s  (tag %s, layer %d)", object.name().c_str(), object.tag().c_str(), object.layer());
    Transform& t = object.transform();
    Vec3 position = t.localPosition();
    // The setters are called only on an edit. Writing back unchanged values each frame would
    // overwrite movement for nothing and round the rotation through its angles.
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) t.setLocalPosition(position);
    Vec3 angles = t.localRotationDegrees();
    if (ImGui::DragFloat3("rotation", &angles.x, 0.5f)) t.setLocalRotationDegrees(angles);
    Vec3 scale = t.localScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.setLocalScale(scale);
    int index = 0;
    // The running index tells apart two components of the same type on one object.
    for (const auto& component : object.components())
        drawComponent(*component, index++);
    ImGui::PopID();
}

void Inspector::drawComponent(Component& component, int index) {
    ImGui::PushID(index);
    bool enabled = component.enabled();
    // Enabling can run component code that adds to the list being walked, so this waits in
    // pending_ too.
    if (ImGui::Checkbox("##enabled", &enabled))
        pending_ = [target = Ref<Component>(&component), enabled] {
            if (target) target->setEnabled(enabled);
        };
    ImGui::SameLine();
    if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s",
                          component.type().name().c_str())) {
        for (const FieldInfo& field : component.type().fields())
            editField(component, field);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

} // namespace engine
