#pragma once
// One inspector row per component field, read and written through the component's field table.
// Plain values (flags, numbers, text, vectors, rotations, colours) are editable; references show
// what they point at.

namespace engine {

class Component;
struct FieldInfo;

// Draws the field of the component as an overlay widget row, within an overlay frame.
void editField(Component& component, const FieldInfo& field);

} // namespace engine
