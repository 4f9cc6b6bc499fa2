/*
 * Turns scene and template JSON into live scene objects in two stages. Compiler walks the JSON,
 * checks keys, values, ids and references against the component registry and the assets, and
 * yields a Prototype whose field values are still JSON. Builder then creates the objects, applies
 * the values and queues references, which are resolved only after the last object exists. Both
 * stages treat ids as local to one file, so a template's ids are invisible to the scene that uses
 * it. Any problem surfaces as a DataError with the file name in front. A Prototype must stay alive
 * and unmoved while it is built, because queued references point into its JSON.
 */
#include "engine/data/prototype.h"

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/field_json.h"
#include "engine/data/json_depth.h"

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Keys outside this set are refused, so a new entry key has to be added here as well as read in
// Compiler::entry.
const std::set<std::string, std::less<>> EntryKeys = {
    "id",    "name",     "tag",        "layer",    "active",    "position", "rotation",
    "scale", "template", "components", "children", "overrides", "rect"};
// An override edits an object that some entry already creates, so "id", "template" and "overrides"
// are not accepted in it.
const std::set<std::string, std::less<>> OverrideKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "rect"};

// Entry keys that are shorthand for one component's fields: "rect": {...} reads as
// "components": {"RectLayout": {...}}.
const std::map<std::string, std::string, std::less<>> ComponentKeys = {{"rect", "RectLayout"}};

// "@id/Child/Path" split into id and path.
std::pair<std::string, std::string> splitReference(const std::string& ref) {
    // Drops the leading marker without looking at it, so the text must not be empty.
    // "@gun/Barrel/Tip" gives {"gun", "Barrel/Tip"} and "@gun" gives {"gun", ""}, where an empty
    // path means the object itself.
    std::string body = ref.substr(1);
    std::size_t slash = body.find('/');
    if (slash == std::string::npos) return {body, ""};
    return {body.substr(0, slash), body.substr(slash + 1)};
}

// The name comes from the entry itself, else from the nearest template in its chain that has one.
// The last resort, "Object", must stay equal to the name Builder::build creates objects with, or
// checked paths would not match built ones.
std::string effectiveName(const ProtoObject& p) {
    if (p.name) return *p.name;
    if (p.base && !p.base->roots.empty()) return effectiveName(p.base->roots.front());
    return "Object";
}

// The entry's own children are searched before those of its template, so an own child hides a
// template child of the same name. Returns null when the whole chain has no match.
const ProtoObject* protoChild(const ProtoObject& p, std::string_view name) {
    for (const ProtoObject& c : p.children)
        if (effectiveName(c) == name) return &c;
    if (p.base && !p.base->roots.empty()) return protoChild(p.base->roots.front(), name);
    return nullptr;
}

// Takes one path segment per turn and stops as soon as a segment is not found. An empty path
// returns the starting object.
const ProtoObject* protoPath(const ProtoObject* p, std::string_view path) {
    while (p && !path.empty()) {
        std::size_t slash = path.find('/');
        // When no slash is left, find gives npos and substr takes the whole rest, which is the
        // last segment.
        p = protoChild(*p, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return p;
}

// Whether the entry, or the template it starts from, has a component of a type that `accepts`.
template <class Accepts>
bool protoHasComponent(const ProtoObject& p, const Accepts& accepts) {
    for (const ProtoComponent& c : p.components)
        if (accepts(*c.type)) return true;
    return p.base && !p.base->roots.empty() && protoHasComponent(p.base->roots.front(), accepts);
}

// The edit an entry's overrides make to the descendant at `written` (the path as the template has it).
const ProtoObject* overrideAt(const ProtoObject& entry, std::string_view written) {
    for (const auto& [path, edit] : entry.overrides)
        if (path == written) return &edit;
    return nullptr;
}

// A descendant of an entry as the built tree will have it: by the names its overrides give.
struct Descendant {
    const ProtoObject* node;
    std::string written; // its path under the template's own names
};

// Follows a path by the names the entry's overrides give, while remembering the names before those
// edits, since overrides are keyed by the latter. With a template child "Gun" and the override
// {"Gun": {"name": "Rifle"}}, the path "Rifle" is found with written "Gun", and the path "Gun" is
// not found.
std::optional<Descendant> descendantAfterOverrides(const ProtoObject& entry, std::string_view path) {
    Descendant at{&entry, ""};
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        std::optional<Descendant> next;
        // Visits the children of the node, then those of its template, then of that template's
        // template, until one matches.
        for (const ProtoObject* n = at.node; n && !next;
             n = n->base && !n->base->roots.empty() ? &n->base->roots.front() : nullptr)
            for (const ProtoObject& c : n->children) {
                // The key under which the entry would hold an override for this child, for example
                // "Gun/Barrel" for the child "Barrel" below "Gun".
                std::string written = (at.written.empty() ? "" : at.written + "/") + effectiveName(c);
                const ProtoObject* edit = overrideAt(entry, written);
                if ((edit && edit->name ? *edit->name : effectiveName(c)) == part) {
                    next = Descendant{&c, written};
                    break;
                }
            }
        if (!next) return std::nullopt;
        at = *next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Overrides may add components, so the edit aimed at the descendant counts as well as the
// descendant's own entry. An empty written path is the entry itself, which has no edit to look up.
template <class Accepts>
bool hasComponentAfterOverrides(const ProtoObject& entry, const Descendant& d, const Accepts& accepts) {
    if (protoHasComponent(*d.node, accepts)) return true;
    const ProtoObject* edit = d.written.empty() ? nullptr : overrideAt(entry, d.written);
    return edit && protoHasComponent(*edit, accepts);
}

// A field may refer to a type that is not registered as a component, so the message falls back to
// a name made from the C++ type.
std::string referencedTypeName(const FieldInfo& ref) {
    const ComponentType* t = ComponentRegistry::find(std::type_index(*ref.refType));
    return t ? t->name() : ComponentRegistry::typeName(*ref.refType);
}

// Checks one file. Call entry for every root first, then collectOverrides, then checkReferences,
// because the last one works on what the other two gathered. It keeps a reference to the file
// name, so that string must outlive it.
class Compiler {
public:
    Compiler(const std::string& file, Assets& assets) : file_(file), assets_(assets) {}

    // Reads one entry and, through recursion, its children and overrides. `where` is the path
    // shown in messages: the root "#0" named "Player" becomes "Player", its third child starts as
    // "Player/#2", and once that child's name "Gun" is read it becomes "Player/Gun".
    ProtoObject entry(const json& e, const std::string& where, bool isOverride) {
        if (!e.is_object()) fail(where, "", "an object entry must be a JSON object, got " + quoteJson(e));
        ProtoObject p;
        p.where = where;
        // A named entry is shown by its name in every message, not only in those about its components.
        if (e.contains("name") && e["name"].is_string())
            p.where = parentOf(where) + e["name"].get<std::string>();
        for (const auto& [key, value] : e.items())
            if (!(isOverride ? OverrideKeys : EntryKeys).count(key))
                fail(p.where, "", "unknown key '" + key + "'");

        auto text = [&](const char* key) -> std::optional<std::string> {
            // Operator [] on a const json needs the key to exist, so presence is tested before
            // each read.
            if (!e.contains(key)) return std::nullopt;
            if (!e[key].is_string()) fail(p.where, key, "expected text, got " + quoteJson(e[key]));
            return e[key].get<std::string>();
        };
        // Returns a pointer into the entry's JSON, or null when the key is absent. The value has
        // passed checkValue by then, so the conversions below can read it without further tests.
        auto checked = [&](const char* key, FieldKind kind) -> const json* {
            if (!e.contains(key)) return nullptr;
            if (std::string problem = checkValue(kind, e[key]); !problem.empty()) fail(p.where, key, problem);
            return &e[key];
        };

        if (auto id = text("id")) p.id = *id;
        p.name = text("name");
        p.tag = text("tag");
        // A layer is given by name or by number. The name is looked up in the assets, and the
        // number must fit one of the 32 bits of a layer mask.
        if (e.contains("layer") && e["layer"].is_string()) {
            std::string error;
            p.layer = assets_.layerNamed(e["layer"].get<std::string>(), error);
            if (!p.layer) fail(p.where, "layer", error);
        } else if (const json* layer = checked("layer", FieldKind::Int)) {
            if (layer->get<int>() < 0 || layer->get<int>() > 31)
                fail(p.where, "layer", "must be within 0..31");
            p.layer = layer->get<int>();
        }
        if (const json* active = checked("active", FieldKind::Bool)) p.active = active->get<bool>();
        if (const json* v = checked("position", FieldKind::Vector3)) p.position = vec3FromJson(*v);
        if (const json* v = checked("rotation", FieldKind::Rotation)) p.rotation = rotationFromJson(*v);
        if (const json* v = checked("scale", FieldKind::Vector3)) p.scale = vec3FromJson(*v);
        if (auto path = text("template")) {
            std::string error;
            p.base = assets_.templatePrototype(*path, error);
            if (!p.base) fail(p.where, "template", error);
        }
        std::string shownName = p.name ? *p.name : effectiveName(p);
        // With the template loaded, an entry without a name of its own can be shown by the
        // template's name. This has to come before the components and children, which build their
        // message paths from p.where.
        if (p.name || p.base) p.where = parentOf(where) + shownName;

        for (const auto& [key, typeName] : ComponentKeys) {
            if (!e.contains(key)) continue;
            const ComponentType* type = ComponentRegistry::find(typeName);
            if (!type) fail(p.where, key, "no component '" + typeName + "' is known for this key");
            // Given both ways, the type would get two entries, and Builder would take the second
            // as a second component instead of merging the two.
            if (e.contains("components") && e["components"].is_object() && e["components"].contains(typeName))
                fail(p.where, key, "'" + key + "' and components." + typeName + " both given; use one");
            p.components.push_back(component(*type, e[key], p.where));
        }
        if (e.contains("components")) components(e["components"], p);
        if (e.contains("children")) {
            const json& children = e["children"];
            if (!children.is_array()) fail(p.where, "children", "expected a list of entries");
            // List positions serve as provisional names, so an unnamed child can still be found
            // from a message.
            for (std::size_t i = 0; i < children.size(); ++i)
                p.children.push_back(entry(children[i], p.where + "/#" + std::to_string(i), false));
        }
        if (e.contains("overrides")) {
            const json& overrides = e["overrides"];
            if (!overrides.is_object()) fail(p.where, "overrides", "expected an object of descendant paths");
            // The path is stored unchecked here and is looked up in checkReferences.
            for (const auto& [path, edit] : overrides.items())
                p.overrides.push_back({path, entry(edit, p.where + "/" + path, true)});
        }
        return p;
    }

    // References can point anywhere in the file, so they are checked once the whole file is read.
    void checkReferences(const std::vector<ProtoObject>& roots) {
        // Ids of this file only: the walk goes through children and does not enter templates. The
        // map holds addresses inside `roots`, so the roots must not move during the check.
        std::map<std::string, const ProtoObject*> ids;
        // A lambda cannot name itself, so it receives itself as the first argument in order to
        // recurse.
        auto collect = [&](auto& self, const ProtoObject& p) -> void {
            // Objects without an id are skipped, otherwise two of them would clash on the empty
            // string. emplace leaves the first holder in place and reports the second as a
            // duplicate.
            if (!p.id.empty() && !ids.emplace(p.id, &p).second)
                fail(p.where, "id", "id '" + p.id + "' is used twice");
            for (const ProtoObject& c : p.children)
                self(self, c);
        };
        for (const ProtoObject& r : roots)
            collect(collect, r);

        for (const PendingCheck& r : references_) {
            auto [id, path] = splitReference(r.value);
            auto it = ids.find(id);
            if (it == ids.end())
                fail(r.where, r.field, "reference '" + r.value + "' names no object in this file");
            std::optional<Descendant> target = descendantAfterOverrides(*it->second, path);
            if (!target) fail(r.where, r.field, "reference '" + r.value + "': no child '" + path + "'");
            // Asks a sample instance of each component type whether the field would accept it,
            // which also lets a field typed as a base class match derived components. A type
            // without a sample does not match.
            auto isReferencedType = [&](const ComponentType& t) {
                const Component* sample = t.sample();
                return sample && r.info->refAccepts(*sample);
            };
            // The element kind is tested too, since a list of component references has List as its
            // own kind.
            if (r.info->kind == FieldKind::ComponentRef || r.info->element == FieldKind::ComponentRef)
                if (!hasComponentAfterOverrides(*it->second, *target, isReferencedType))
                    fail(r.where, r.field,
                         "reference '" + r.value + "': that object has no " + referencedTypeName(*r.info) +
                             " component");
            // An action needs some component on the target that handles its call. Plain references
            // leave `call` empty and skip this test.
            auto handlesCall = [&](const ComponentType& t) { return t.handler(r.call) != nullptr; };
            if (!r.call.empty() && !hasComponentAfterOverrides(*it->second, *target, handlesCall))
                fail(r.where, r.field,
                     "action on '" + r.value + "': nothing on that object handles '" + r.call + "'");
        }
        for (const auto& [where, base, path] : overrideTargets_)
            if (!protoPath(base, path)) fail(where, "overrides", "no descendant '" + path + "' to override");
    }

    // Stores the address of each entry that has overrides, so call it only when the list of roots
    // is complete: a growing vector would move the entries.
    void collectOverrides(const ProtoObject& p) {
        for (const auto& [path, edit] : p.overrides)
            overrideTargets_.push_back({p.where, &p, path});
        for (const ProtoObject& c : p.children)
            collectOverrides(c);
    }

    // Throws in every case, which is why callers go on to use a pointer or optional right after
    // testing it. A message reads like: level.json: object 'Player/Gun', field 'layer': must be
    // within 0..31.
    [[noreturn]] void fail(const std::string& where, const std::string& field,
                           const std::string& problem) const {
        std::string message = file_ + ": object '" + where + "'";
        if (!field.empty()) message += ", field '" + field + "'";
        throw DataError(message + ": " + problem);
    }

private:
    // A reference or action target seen while reading, kept until all ids are known.
    struct PendingCheck {
        std::string where, field, value;
        const FieldInfo* info;
        std::string call = {}; // an action's: something on the target must handle it
    };
    struct OverrideTarget {
        std::string where;
        // The entry that carries the override, not its template, so the path may lead to the
        // entry's own children as well as the template's.
        const ProtoObject* base;
        std::string path;
    };

    // Keeps the trailing slash so that a name can be appended directly: "Player/#2" gives
    // "Player/", and "#0" gives an empty string.
    static std::string parentOf(const std::string& where) {
        std::size_t slash = where.rfind('/');
        return slash == std::string::npos ? "" : where.substr(0, slash + 1);
    }

    void components(const json& list, ProtoObject& p) {
        if (!list.is_object()) fail(p.where, "components", "expected an object keyed by component type");
        for (const auto& [typeName, body] : list.items()) {
            const ComponentType* type = ComponentRegistry::find(typeName);
            if (!type) fail(p.where, typeName, "unknown component '" + typeName + "'");
            // An abstract type can still be the target type of a reference field, but no object
            // can be given one.
            if (type->abstract())
                fail(p.where, typeName, "component '" + typeName + "' cannot be created on its own");
            // A list gives several components of one type. Their order matters, since Builder
            // matches the n-th entry to the n-th component of that type.
            if (body.is_array()) {
                for (const json& one : body)
                    p.components.push_back(component(*type, one, p.where));
            } else {
                p.components.push_back(component(*type, body, p.where));
            }
        }
    }

    // Checks each field and keeps its value as JSON, so one prototype can be built many times. The
    // result points to the registry's type and field descriptions, which must outlive it.
    ProtoComponent component(const ComponentType& type, const json& body, const std::string& where) {
        if (!body.is_object())
            fail(where, type.name(), "expected an object of field values, got " + quoteJson(body));
        ProtoComponent c;
        c.type = &type;
        for (const auto& [key, value] : body.items()) {
            std::string shown = type.name() + "." + key;
            // Handled before the field lookup because it belongs to every component, so a type's
            // own field called "enabled" could not be set from here.
            if (key == "enabled") {
                if (!value.is_boolean()) fail(where, shown, "expected a bool, got " + quoteJson(value));
                c.enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* f = type.field(key);
            if (!f) fail(where, shown, "component '" + type.name() + "' has no field '" + key + "'");
            if (f->kind == FieldKind::List) {
                if (!value.is_array()) fail(where, shown, "expected a list, got " + quoteJson(value));
                // Each element is checked on its own so the message can name it, as in
                // "Spawner.points[2]", but the list is stored whole.
                for (std::size_t i = 0; i < value.size(); ++i)
                    checkOne(f, f->element, value[i], where, shown + "[" + std::to_string(i) + "]");
            } else if (f->kind == FieldKind::LayerMask && !value.is_number()) {
                // Names are turned into a number now, so the builder meets only numeric masks
                // here.
                c.values.push_back({f, layerMask(value, where, shown)});
                continue;
            } else {
                checkOne(f, f->kind, value, where, shown);
            }
            c.values.push_back({f, value});
        }
        return c;
    }

    // ["weapon", ...] or {"allBut": ["weapon", ...]} as the mask's number.
    json layerMask(const json& value, const std::string& where, const std::string& shown) {
        // Exactly one key is required, so a misspelt or extra key falls through to the message
        // below.
        const bool allBut = value.is_object() && value.size() == 1 && value.contains("allBut");
        const json& names = allBut ? value["allBut"] : value;
        if (!names.is_array())
            fail(where, shown,
                 "expected a layer mask: a number, [\"layer\", ...] or {\"allBut\": [...]}, got " +
                     quoteJson(value));
        std::uint32_t bits = 0;
        for (const json& name : names) {
            if (!name.is_string()) fail(where, shown, "expected layer names, got " + quoteJson(name));
            std::string error;
            std::optional<int> layer = assets_.layerNamed(name.get<std::string>(), error);
            if (!layer) fail(where, shown, error);
            bits |= 1u << *layer;
        }
        // With layer 3 named, bits is 8. The plain list gives 8, and "allBut" gives every bit
        // except that one, which is -9 as a signed int. An empty list gives 0, and an empty
        // "allBut" gives -1, meaning all layers.
        return static_cast<int>(allBut ? ~bits : bits);
    }

    // Checks a single value or one list element. `kind` is passed apart from the field because for
    // a list it is the element's kind.
    void checkOne(const FieldInfo* f, FieldKind kind, const json& value, const std::string& where,
                  const std::string& shown) {
        if (std::string problem = checkValue(kind, value, f->enumNames); !problem.empty())
            fail(where, shown, problem);
        // A null reference has nothing to look up, so only text is queued.
        if (isReference(kind) && value.is_string())
            references_.push_back({where, shown, value.get<std::string>(), f});
        // "target" and "call" are read without tests of their own, relying on checkValue to have
        // accepted the action's shape.
        if (kind == FieldKind::Action)
            references_.push_back(
                {where, shown, value["target"].get<std::string>(), f, value["call"].get<std::string>()});
        // An empty template name is accepted without a lookup.
        if (kind == FieldKind::Template && !value.get<std::string>().empty() &&
            !assets_.hasTemplate(value.get<std::string>()))
            fail(where, shown, "template '" + value.get<std::string>() + "' not found");
    }

    const std::string& file_;
    Assets& assets_;
    std::vector<PendingCheck> references_;
    std::vector<OverrideTarget> overrideTargets_;
};

// ---- building ----

using Scope = std::map<std::string, SceneObject*, std::less<>>;

// Builds the roots of one prototype. Call build for each root, then resolveReferences once. Until
// then the prototype and the scope passed to build must stay alive, as the pending references
// point into both.
class Builder {
public:
    explicit Builder(Engine& engine) : engine_(engine) {}

    // Creates the object, or first builds its template and then edits the result, so the entry's
    // values land on top of the template's. Own children follow, then overrides, which need the
    // descendants to exist.
    SceneObject* build(const ProtoObject& p, SceneObject* parent, Scene* scene, Scope& scope) {
        SceneObject* o;
        if (p.base) {
            // Each template instance gets its own ids, so two copies of a template that uses the
            // id "door" do not collide, and each copy's references stay inside it.
            Scope& inner = scopes_.emplace_back();
            o = build(p.base->roots.front(), parent, scene, inner);
        } else {
            o = engine_.createUnderConstruction("Object", parent, scene);
            // Recorded before apply, which may throw, so a half-built root can still be discarded.
            // Objects below it are not recorded. A template root is built at the depth of its
            // entry, so it is recorded once, by the innermost call.
            if (depth_ == 0) made_.push_back(o);
        }
        apply(p, *o, scope);
        if (!p.id.empty()) scope[p.id] = o;
        ++depth_;
        for (const ProtoObject& c : p.children)
            build(c, o, nullptr, scope);
        --depth_;
        for (const auto& [path, edit] : p.overrides) {
            SceneObject* target = o->findChild(path);
            if (!target) throw DataError(p.where + ": no descendant '" + path + "' to override");
            // Runs with the scope of the entry's own file, so references inside an override use
            // that file's ids and not the template's.
            apply(edit, *target, scope);
            ++depth_;
            for (const ProtoObject& c : edit.children) // added to the descendant, after its own
                build(c, target, nullptr, scope);
            --depth_;
        }
        return o;
    }

    // The top objects made so far, to throw away when something fails.
    const std::vector<SceneObject*>& made() const { return made_; }

    // Runs after all objects are built, because a reference may name an object that comes later.
    // The queue is worked in order, so an entry's reference is written after the one its template
    // gave the same field.
    void resolveReferences() {
        for (const Pending& r : pending_) {
            auto [id, path] = splitReference(r.value->get<std::string>());
            auto it = r.scope->find(id);
            SceneObject* target = it == r.scope->end() ? nullptr : it->second;
            if (target && !path.empty()) target = target->findChild(path);
            if (!target)
                throw DataError("reference '" + r.value->get<std::string>() + "' could not be resolved");
            void* storage = r.field->address(*r.component);
            // The element's address is fetched only now, by index, because the list may have been
            // resized since the reference was queued.
            if (r.index != NoIndex) storage = r.field->listElement(storage, r.index);
            FieldKind kind = r.field->kind == FieldKind::List ? r.field->element : r.field->kind;
            if (kind == FieldKind::ObjectRef) {
                *static_cast<Ref<SceneObject>*>(storage) = target;
                continue;
            }
            if (kind == FieldKind::Action) {
                static_cast<ObjectAction*>(storage)->target = target;
                continue;
            }
            Component* found = nullptr;
            // When several components fit, the first in the object's order is taken.
            for (const auto& c : target->components())
                if (r.field->refAccepts(*c)) {
                    found = c.get();
                    break;
                }
            if (!found)
                throw DataError("reference '" + r.value->get<std::string>() +
                                "' names an object without that component");
            r.field->refAssign(storage, found);
        }
    }

private:
    // Marks a pending reference that is a plain field and not a list element. Index 0 cannot
    // serve, being a valid element.
    static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);
    struct Pending {
        Component* component;
        const FieldInfo* field;
        std::size_t index;
        const json* value;
        const Scope* scope;
    };

    // Writes only what the entry states, so anything left out keeps the value from the template or
    // from creation. Entries and overrides both pass through here.
    void apply(const ProtoObject& p, SceneObject& o, Scope& scope) {
        if (p.name) o.setName(*p.name);
        if (p.tag) o.setTag(*p.tag);
        if (p.layer) o.setLayer(*p.layer);
        if (p.active) o.setActive(*p.active);
        Transform& t = o.transform();
        if (p.position) t.setLocalPosition(*p.position);
        if (p.rotation) t.setLocalRotation(*p.rotation);
        if (p.scale) t.setLocalScale(*p.scale);

        std::map<const ComponentType*, std::size_t> seen; // the n-th entry of a type edits the n-th one
        for (const ProtoComponent& pc : p.components) {
            Component* c = nullptr;
            // Say the template gave one component of a type and the entry lists two. The first has
            // nth 0 and edits the existing one. The second has nth 1, which the existing one
            // lowers to 0 without matching, so a new component is added.
            std::size_t nth = seen[pc.type]++;
            for (const auto& existing : o.components())
                if (&existing->type() == pc.type && nth-- == 0) {
                    c = existing.get();
                    break;
                }
            if (!c) c = o.addComponent(*pc.type);
            if (pc.enabled) c->setEnabled(*pc.enabled);
            for (const ProtoField& v : pc.values)
                assign(*c, *v.field, v.value, scope);
        }
    }

    // Writes plain values at once and queues references, whose targets may not exist yet. A queued
    // reference keeps the address of `value`, so callers must pass JSON held by the prototype and
    // not a temporary.
    void assign(Component& c, const FieldInfo& f, const json& value, const Scope& scope) {
        void* storage = f.address(c);
        if (f.kind != FieldKind::List) {
            // An action is written in two steps: its value now, its target object in
            // resolveReferences.
            if (f.kind == FieldKind::Action) {
                assignValue(f.kind, storage, value);
                pending_.push_back({&c, &f, NoIndex, &value.at("target"), &scope});
            } else if (isReference(f.kind)) {
                // Null is an explicit "no target", which lets an entry clear a field its template
                // set earlier.
                if (value.is_null())
                    clearReference(f, f.kind, storage);
                else
                    pending_.push_back({&c, &f, NoIndex, &value, &scope});
            } else {
                assignValue(f.kind, storage, value, f.enumNames);
            }
            return;
        }
        // Emptied first so that elements from the template do not survive: a list in an entry
        // replaces the earlier one and is not merged with it.
        f.listResize(storage, 0);
        f.listResize(storage, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!isReference(f.element))
                assignValue(f.element, f.listElement(storage, i), value[i], f.enumNames);
            if (f.element == FieldKind::Action)
                pending_.push_back({&c, &f, i, &value[i].at("target"), &scope});
            else if (isReference(f.element) && !value[i].is_null())
                pending_.push_back({&c, &f, i, &value[i], &scope});
        }
    }

    // Object references are held as Ref<SceneObject> and can be reset directly. For component
    // references the concrete type is known only to the field, so its refAssign does the work.
    static void clearReference(const FieldInfo& f, FieldKind kind, void* storage) {
        if (kind == FieldKind::ObjectRef)
            static_cast<Ref<SceneObject>*>(storage)->reset();
        else
            f.refAssign(storage, nullptr);
    }

    Engine& engine_;
    // Zero while a root is being made, above zero for anything below it.
    int depth_ = 0;
    std::vector<SceneObject*> made_;
    std::deque<Scope> scopes_; // one per template instance; a deque keeps them in place
    std::vector<Pending> pending_;
};

} // namespace

// Parses text and turns the library's errors into a DataError that says where the problem stands.
json parseJsonText(const std::string& text, const std::string& file) {
    // "line L, column C" of a byte offset, for messages.
    auto place = [&](std::size_t at) {
        // An error at the end of the input may lie past the last byte, so the offset is clamped
        // before it is used as an iterator distance.
        at = std::min(at, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(
                                   std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        // For "{\n  x" and offset 4, one newline comes before it, so the line is 2. That newline
        // is at 1, the line starts at 2, and the column is 4 - 2 + 1 = 3. Columns count bytes, not
        // characters.
        std::size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    // Measured on the raw text, so a document that is too deep is refused before a tree is made
    // from it.
    if (std::optional<std::size_t> at = nestingPastLimit(text))
        throw DataError(file + ": nested deeper than " + std::to_string(MaxJsonDepth) + " levels at " +
                        place(*at));
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 for an unknown position, while place expects
        // an offset from 0.
        throw DataError(file + ": malformed JSON at " + place(e.byte == 0 ? 0 : e.byte - 1));
    } catch (const json::out_of_range&) {
        // The library says which number but not where it stands.
        throw DataError(file + ": malformed JSON: a number too large to read");
    }
}

json readJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    // Binary mode keeps line endings as they are on disk, so reported byte positions match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(shownName + ": file not found");
    std::stringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), shownName);
}

// A template document is itself one entry, while a scene wraps its roots in "objects". Either way
// the finished prototype has had its ids, references and override paths checked.
Prototype compilePrototype(const json& doc, const std::string& file, bool isTemplate, Assets& assets) {
    Compiler compiler(file, assets);
    Prototype proto;
    proto.file = file;
    if (isTemplate) {
        // The root starts with an empty path, and its name or its template's name fills it in if
        // there is one.
        proto.roots.push_back(compiler.entry(doc, "", false));
    } else {
        if (!doc.is_object()) throw DataError(file + ": a scene file must be an object with \"objects\"");
        // A scene may say in a line of text what it is for (its story, the time the player has).
        for (const auto& [key, value] : doc.items()) {
            if (key == "comment") {
                if (!value.is_string()) throw DataError(file + ": \"comment\" must be text");
                continue;
            }
            if (key != "objects") throw DataError(file + ": unknown key '" + key + "'");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array())
            throw DataError(file + ": \"objects\" must be a list of entries");
        const json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            proto.roots.push_back(compiler.entry(objects[i], "#" + std::to_string(i), false));
    }
    // Starts only after the last root was added, since the compiler now takes addresses inside
    // proto.roots.
    for (const ProtoObject& r : proto.roots)
        compiler.collectOverrides(r);
    compiler.checkReferences(proto.roots);
    return proto;
}

// Builds every root and returns them in file order. The references are resolved across all roots
// together, so one root may refer to another.
std::vector<SceneObject*> buildPrototype(Engine& engine, const Prototype& proto, Scene* scene,
                                         SceneObject* parent) {
    Builder builder(engine);
    Scope scope;
    std::vector<SceneObject*> roots;
    try {
        for (const ProtoObject& r : proto.roots)
            roots.push_back(builder.build(r, parent, scene, scope));
        builder.resolveReferences();
    } catch (const DataError& e) {
        // Uses the builder's own list because a root whose build threw was never returned and is
        // missing from `roots`.
        for (SceneObject* r : builder.made())
            engine.discardUnderConstruction(*r);
        throw DataError(proto.file + ": " + e.what());
    }
    return roots;
}

} // namespace engine
