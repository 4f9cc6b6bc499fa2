#pragma once
// A scene or template file, read and checked in full before anything is built from it, and the
// builder that turns it into objects. Everything a file can get wrong is found while checking
// (DataError names the file, the object and the field); building only creates.
//
// An object entry:
//   { "id": "rig", "name": "Player", "tag": "Player", "layer": "weapon", "active": true,
//     "position": [0, 12, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "template": "Rigs/Player",                       // start from a template, then apply this entry
//     "rect": { "anchorMin": [0, 0], "size": [200, 80] },  // short for "components": { "RectLayout": ... }
//     "components": { "Gun": { "FireRate": 0.2 }, "AudioSource": [ {...}, {...} ] },
//     "children": [ ... ],
//     "overrides": { "Camera/Scope": { "active": false, "components": { ... },
//                                      "children": [ ... ] } } }   // children are added to it
// A scene file is { "objects": [ entries ] }; a template file is one entry, its root. A layer is
// named as layers.json names it, or given by its number 0..31.

#include "engine/core/component_type.h"
#include "engine/core/math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Assets;
class Engine;
class Scene;
class SceneObject;

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Prototype;

struct ProtoField {
    const FieldInfo* field;
    nlohmann::json value;
};

struct ProtoComponent {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::vector<ProtoField> values;
};

struct ProtoOverride;

struct ProtoObject {
    std::string id;
    std::string where; // how messages name this entry
    std::optional<std::string> name, tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position, scale;
    std::optional<Quat> rotation;
    const Prototype* base = nullptr; // the template this entry starts from
    std::vector<ProtoComponent> components;
    std::vector<ProtoObject> children;
    std::vector<ProtoOverride> overrides;
};

struct ProtoOverride {
    std::string path; // of the descendant, as the template names it
    ProtoObject edits;
};

struct Prototype {
    std::string file; // as shown in messages
    std::vector<ProtoObject> roots;
};

// Checks a parsed scene (`isTemplate` false) or template file; throws DataError.
Prototype compilePrototype(const nlohmann::json& doc, const std::string& file, bool isTemplate,
                           Assets& assets);
// Parses text as JSON; throws DataError with line and column.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);
// Reads and parses a file; throws DataError.
nlohmann::json readJsonFile(const std::filesystem::path& path, const std::string& shownName);

// Builds the prototype's roots under construction (no hook has run when it returns) in `scene`,
// or under `parent`. Throws DataError after discarding what it made.
std::vector<SceneObject*> buildPrototype(Engine& engine, const Prototype& proto, Scene* scene,
                                         SceneObject* parent);

} // namespace engine
