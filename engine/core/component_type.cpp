/*
 * Keeps the one table of component classes for the whole process, found by name or by C++ type,
 * and converts arguments for their message handlers. Classes may register in any order, so each
 * holds its bases as plain names at first. The first lookup merges the fields, handlers and
 * lineage of the bases into every class; a class added after that is merged as it is added.
 * Pointers to types stay valid as the table grows, but a type's field and handler lists are
 * replaced when it is merged.
 */
#include "engine/core/component_type.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "integer";
    case FieldKind::Float:
        return "number";
    case FieldKind::Text:
        return "text";
    case FieldKind::Vector2:
        return "2D vector";
    case FieldKind::Vector3:
        return "3D vector";
    case FieldKind::Vector4:
        return "4D vector";
    case FieldKind::Rotation:
        return "rotation";
    case FieldKind::Colour:
        return "colour";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::ComponentRef:
        return "component reference";
    case FieldKind::Template:
        return "template path";
    case FieldKind::Sound:
        return "sound path";
    case FieldKind::Picture:
        return "picture path";
    case FieldKind::Enum:
        return "name";
    case FieldKind::LayerMask:
        return "layer mask";
    case FieldKind::Action:
        return "action";
    case FieldKind::List:
        return "list";
    }
    // Reached only by a value outside the enumeration. With no default case above, compilers can
    // warn when a new kind is left out.
    return "?";
}

// Once the bases are merged this finds inherited fields as well. The first match wins, and an
// unknown name gives null.
const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MessageHandler* ComponentType::handler(std::string_view message) const {
    for (const MessageHandler& h : handlers_)
        if (h.name == message) return &h;
    return nullptr;
}

std::unique_ptr<Component> ComponentType::create() const {
    return factory_ ? factory_() : nullptr;
}

const Component* ComponentType::sample() const {
    // Built on first request. The instance comes straight from the factory, with no object or type
    // set, so it serves for reading default values and not for calls that need its object.
    if (!sample_ && factory_) sample_ = factory_();
    return sample_.get();
}

namespace {

// Filled by static initialisers before main and read-only afterwards, apart from types that
// were never registered and get a bare entry when first used.
struct Store {
    // Each type has its own allocation, so the raw pointers in both maps survive when this vector
    // grows.
    std::vector<std::unique_ptr<ComponentType>> types;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    bool basesResolved = false;
};

// The table is made on first use, so a static initialiser in any source file can register a class
// whatever the order in which those files are initialised.
Store& store() {
    static Store s;
    return s;
}

} // namespace

// Inherited fields and handlers come first, as the base class's table lists them.
struct BaseResolver {
    static void resolve(ComponentType& t, int depth) {
        // An empty list means there are no bases or they are already merged, so a base shared by
        // several classes is merged once. The depth limit bounds the recursion.
        if (t.bases_.empty() || depth > 16) return;
        std::vector<FieldInfo> fields;
        std::vector<MessageHandler> handlers;
        for (const std::string& baseName : t.bases_) {
            auto it = store().byName.find(baseName);
            if (it == store().byName.end()) {
                log().fail("component {} names base {}, which is not registered", t.name_, baseName);
                // An unknown base is logged and skipped; the class keeps its own entries and those
                // of its other bases.
                continue;
            }
            // The base is completed first, so its lists already hold everything from its own
            // bases.
            resolve(*it->second, depth + 1);
            // The lineage starts with the class's own id. A class 7 on base 3, whose lineage is
            // {3, 1}, ends with {7, 3, 1}; an id reached through two bases is added once.
            for (std::size_t id : it->second->lineage_)
                if (std::find(t.lineage_.begin(), t.lineage_.end(), id) == t.lineage_.end())
                    t.lineage_.push_back(id);
            fields.insert(fields.end(), it->second->fields_.begin(), it->second->fields_.end());
            handlers.insert(handlers.end(), it->second->handlers_.begin(), it->second->handlers_.end());
        }
        t.bases_.clear();
        // An own field replaces an inherited one of the same name and takes its place at the end:
        // inherited a, b with own a, c gives b, a, c.
        for (FieldInfo& f : t.fields_) {
            std::erase_if(fields, [&](const FieldInfo& b) { return b.name == f.name; });
            fields.push_back(std::move(f));
        }
        for (MessageHandler& h : t.handlers_) {
            // Without this the base's handler would stand first, and the lookup by name would
            // return it instead of the derived one.
            std::erase_if(handlers, [&](const MessageHandler& b) { return b.name == h.name; });
            handlers.push_back(std::move(h));
        }
        t.fields_ = std::move(fields);
        t.handlers_ = std::move(handlers);
    }
};

namespace {

void resolveBases() {
    Store& s = store();
    if (s.basesResolved) return;
    // From here on, add merges new classes itself, as this loop does not run again.
    s.basesResolved = true;
    for (auto& t : s.types)
        BaseResolver::resolve(*t, 0);
}

} // namespace

ComponentType& ComponentRegistry::add(ComponentType type) {
    Store& s = store();
    if (auto it = s.byName.find(type.name()); it != s.byName.end()) {
        log().fail("component {} is registered twice; the first registration stays", type.name());
        // The caller gets the type already stored, and the new description is dropped.
        return *it->second;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType& t = *owned;
    // The id is the index in the list, so ids run without gaps from 0 to one below count().
    t.id_ = s.types.size();
    t.lineage_ = {t.id_};
    s.types.push_back(std::move(owned));
    s.byName.emplace(t.name(), &t);
    s.byType.emplace(t.typeIndex(), &t);
    // A late class needs its bases registered before it, since it is merged just this once.
    if (s.basesResolved) BaseResolver::resolve(t, 0);
    return t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    resolveBases();
    auto it = store().byName.find(name);
    return it == store().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) {
    resolveBases();
    auto it = store().byType.find(type);
    return it == store().byType.end() ? nullptr : it->second;
}

// The types come in order of registration, so each one's position equals its id.
std::vector<const ComponentType*> ComponentRegistry::all() {
    resolveBases();
    std::vector<const ComponentType*> out;
    for (const auto& t : store().types)
        out.push_back(t.get());
    return out;
}

std::size_t ComponentRegistry::count() {
    return store().types.size();
}

const ComponentType& ComponentRegistry::ofType(std::type_index type, std::string fallbackName) {
    if (const ComponentType* t = find(type)) return *t;
    // A class that never registered: it works in code but has no fields for data files.
    ComponentTypeBuilder b;
    // This name keeps its namespace, unlike those from registerComponent. With no factory set the
    // type also reports itself as abstract, and create gives null.
    b.type.name_ = std::move(fallbackName);
    b.type.typeIndex_ = type;
    return add(std::move(b.type));
}

std::string ComponentRegistry::typeName(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : info.name();
    // The demangler allocates its result with malloc, so it is freed here after being copied. When
    // it fails, the raw name is returned instead.
    std::free(name);
    return out;
}

// Any of the four accepted types goes through double to the wanted one, so 2.9 sent to an int
// handler arrives as 2. The match on the held type is exact: a bool or an unsigned is refused.
// `out` must point to a value of the wanted type and is left untouched when the result is false.
bool messageArgument(const std::any& arg, const std::type_info& wanted, void* out) {
    double v = 0;
    if (const int* i = std::any_cast<int>(&arg))
        v = *i;
    else if (const float* f = std::any_cast<float>(&arg))
        v = *f;
    else if (const double* d = std::any_cast<double>(&arg))
        v = *d;
    else if (const long* l = std::any_cast<long>(&arg))
        v = static_cast<double>(*l);
    else
        return false;
    if (wanted == typeid(float))
        *static_cast<float*>(out) = static_cast<float>(v);
    else if (wanted == typeid(double))
        *static_cast<double*>(out) = v;
    else if (wanted == typeid(int))
        *static_cast<int*>(out) = static_cast<int>(v);
    else
        return false;
    return true;
}

// The receiver must be attached to an object, whose name goes into the log. An empty argument is
// reported as "nothing".
void reportBadMessageArgument(const char* message, const Component& receiver, const std::type_info& wanted,
                              const std::any& given) {
    log().fail("message {} to {} on '{}' needs {}, was given {}", message, receiver.type().name(),
               receiver.object().name(), ComponentRegistry::typeName(wanted),
               given.has_value() ? ComponentRegistry::typeName(given.type()) : "nothing");
}

} // namespace engine
