/*
 * Turns a field's kind into the matching ImGui widget, working directly on the field's memory
 * inside the component. editField looks up the address and opens an ID scope; editValue casts the
 * untyped address by kind and calls itself for list elements. Edits therefore take effect at once,
 * with no setter or change notice from here.
 */
#include "engine/overlay/field_editor.h"

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

namespace engine {

namespace {

// The text goes through a "%s" format, so a percent sign in a name or path is shown as it is.
void showText(const char* label, const std::string& text) {
    ImGui::LabelText(label, "%s", text.empty() ? "(none)" : text.c_str());
}

std::string describe(const Component* target) {
    if (!target) return {};
    return target->type().name() + " on " + target->object().name();
}

// The kind must match the real type behind value, since each case casts without a check. It is
// passed apart from the field because a list's elements have a kind of their own.
void editValue(const FieldInfo& field, FieldKind kind, void* value, const char* label) {
    switch (kind) {
    case FieldKind::Bool:
        ImGui::Checkbox(label, static_cast<bool*>(value));
        break;
    case FieldKind::Int:
    case FieldKind::LayerMask:
        ImGui::DragInt(label, static_cast<int*>(value));
        break;
    case FieldKind::Enum: {
        int& chosen = *static_cast<int*>(value);
        // A number without a name in the table shows as "?" and stays unchanged until an entry is
        // picked.
        const std::string* current = field.enumNames->name(chosen);
        // EndCombo may only be called when BeginCombo returned true, hence the early break.
        if (!ImGui::BeginCombo(label, current ? current->c_str() : "?")) break;
        for (const EnumName& e : field.enumNames->entries())
            if (ImGui::Selectable(e.name.c_str(), e.value == chosen)) chosen = e.value;
        ImGui::EndCombo();
        break;
    }
    case FieldKind::Float:
        ImGui::DragFloat(label, static_cast<float*>(value), 0.01f);
        break;
    case FieldKind::Text:
        ImGui::InputText(label, static_cast<std::string*>(value));
        break;
    case FieldKind::Vector2:
        // The vector widgets get the address of the first component and read the others straight
        // after it, so these types must keep their floats together and in order.
        ImGui::DragFloat2(label, &static_cast<Vec2*>(value)->x, 0.01f);
        break;
    case FieldKind::Vector3:
        ImGui::DragFloat3(label, &static_cast<Vec3*>(value)->x, 0.01f);
        break;
    case FieldKind::Vector4:
        ImGui::DragFloat4(label, &static_cast<Vec4*>(value)->x, 0.01f);
        break;
    case FieldKind::Rotation: {
        Quat& q = *static_cast<Quat*>(value);
        // The angles are a temporary copy, written back only when dragged. Converting on every
        // frame would let rounding change a rotation nobody touched.
        Vec3 degrees = math::toEuler(q);
        if (ImGui::DragFloat3(label, &degrees.x, 0.5f)) q = math::fromEuler(degrees);
        break;
    }
    case FieldKind::Colour:
        ImGui::ColorEdit4(label, &static_cast<Color*>(value)->r);
        break;
    case FieldKind::ObjectRef: {
        SceneObject* target = static_cast<Ref<SceneObject>*>(value)->get();
        showText(label, target ? target->name() : std::string());
        break;
    }
    case FieldKind::ComponentRef:
        showText(label, describe(field.refTarget(value)));
        break;
    case FieldKind::Template:
        showText(label, static_cast<TemplateRef*>(value)->path);
        break;
    case FieldKind::Sound:
        showText(label, static_cast<SoundRef*>(value)->path);
        break;
    case FieldKind::Picture:
        showText(label, static_cast<PictureRef*>(value)->path);
        break;
    case FieldKind::Action: {
        const auto& a = *static_cast<const ObjectAction*>(value);
        // The target may have been destroyed while the action still names its call, so it is
        // tested before its name is read.
        const SceneObject* target = a.target.get();
        showText(label, a.call + " on " + (target ? target->name() : std::string("(gone)")));
        break;
    }
    case FieldKind::List: {
        const std::size_t size = field.listSize(value);
        // The label alone is the node's ID and the count is only shown text, so a list stays open
        // when its size changes.
        if (!ImGui::TreeNode(label, "%s [%zu]", label, size)) break;
        for (std::size_t i = 0; i < size; ++i) {
            // Elements are told apart by index, so widgets inside nested rows do not share an ID.
            ImGui::PushID(static_cast<int>(i));
            editValue(field, field.element, field.listElement(value, i), std::to_string(i).c_str());
            ImGui::PopID();
        }
        ImGui::TreePop();
        break;
    }
    }
}

} // namespace

void editField(Component& component, const FieldInfo& field) {
    // Keeps the widget state of this field apart from that of its neighbours; the caller separates
    // components in the same way.
    ImGui::PushID(field.name.c_str());
    editValue(field, field.kind, field.address(component), field.name.c_str());
    ImGui::PopID();
}

} // namespace engine
