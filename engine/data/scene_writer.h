#pragma once
// Writes one object's components as a scene file entry, in the form the loader reads back:
//   { "id": ID, "name": ..., "components": { "Type": { field: value, ... } or [ {...}, {...} ] } }
// Every registered field is written. References may only point at the object or below it; they
// are written "@ID" or "@ID/Child/Path".

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class SceneObject;

// Throws DataError for a reference outside the object or an enumeration value without a name.
nlohmann::ordered_json writeObjectEntry(const SceneObject& object, const std::string& id);

} // namespace engine
