#pragma once
// How field values are written in scene and template files:
//   bool true/false · integer 3 · number 0.5 · text "..." · vectors [x, y(, z(, w))]
//   rotation [x, y, z] Euler degrees or [x, y, z, w] · colour [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"
//   object or component reference "@id" or "@id/Child/Path" (null for none)
//   template, sound and picture "Resource/Path" · list [ value, ... ]
//   enumeration "valueName" (lowerCamel, see enum_names.h); files from before names read as the number
//   layer mask: its number, a list of layer names ["weapon"], or every layer but some {"allBut": ["weapon"]}
//   action {"target": "@id", "call": "Name"} with an optional "argument": a bool, a number or text

#include "engine/core/component_type.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// Empty when the value suits the kind, else what is wrong with it. Enumerations need their names.
std::string checkValue(FieldKind kind, const nlohmann::json& value, const EnumNameTable* names = nullptr);
// Writes a checked value into the field's storage, all but its references (an action's target).
void assignValue(FieldKind kind, void* storage, const nlohmann::json& value,
                 const EnumNameTable* names = nullptr);
bool isReference(FieldKind kind);

// A short quote of a value for error messages.
std::string quoteJson(const nlohmann::json& value);

// Reads "[x, y, z]" as Euler degrees or "[x, y, z, w]" as a quaternion; checked beforehand.
Quat rotationFromJson(const nlohmann::json& value);
Vec3 vec3FromJson(const nlohmann::json& value);

} // namespace engine
