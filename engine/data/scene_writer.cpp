/*
 * Turns a live object into a JSON object entry holding its id, name and components.
 * writeObjectEntry groups the components by type and hands each registered field to Writer, which
 * picks the JSON form from the field's kind. References to the object or its descendants become
 * paths that start at the given id. A reference leading outside the object, or an enum value
 * without a name, throws DataError, and no entry is returned.
 */
#include "engine/data/scene_writer.h"

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/data/prototype.h"

#include <map>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Keeps references to the root and the id, so both must outlive it.
class Writer {
public:
    Writer(const SceneObject& root, const std::string& id) : root_(root), id_(id) {}

    Json field(const Component& c, const FieldInfo& f) const {
        const void* storage = f.addressIn(c);
        if (f.kind != FieldKind::List) return value(c, f, f.kind, storage);
        Json list = Json::array();
        // Elements are converted with the list's element kind, not the field's own. The const_cast
        // only satisfies listElement's signature; the elements are just read.
        for (std::size_t i = 0; i < f.listSize(storage); ++i)
            list.push_back(value(c, f, f.element, f.listElement(const_cast<void*>(storage), i)));
        return list;
    }

private:
    template <class V>
    static Json numbers(const V& v, int count) {
        Json out = Json::array();
        for (int i = 0; i < count; ++i)
            out.push_back(v[i]);
        return out;
    }

    // Climbs from the target to the root, putting each name in front. With id "rig", a target
    // Scope under Camera gives "/Scope", then "/Camera/Scope", and so "@rig/Camera/Scope". The
    // root itself gives "@rig", and an empty reference gives null.
    Json reference(const SceneObject* target, const Component& c, const FieldInfo& f) const {
        if (!target) return nullptr;
        std::string path;
        for (const SceneObject* o = target; o != &root_; o = o->parent()) {
            // The climb went past the topmost parent without meeting the root. This must be tested
            // before the name is read.
            if (!o)
                throw DataError(c.type().name() + "." + f.name + ": a reference outside the written object");
            path = "/" + o->name() + path;
        }
        return "@" + id_ + path;
    }

    // The kind is passed separately because for a list element it differs from f.kind.
    Json value(const Component& c, const FieldInfo& f, FieldKind kind, const void* p) const {
        switch (kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(p);
        case FieldKind::Int:
        case FieldKind::LayerMask:
            return *static_cast<const int*>(p);
        case FieldKind::Float:
            return *static_cast<const float*>(p);
        case FieldKind::Text:
            return *static_cast<const std::string*>(p);
        case FieldKind::Vector2:
            return numbers(*static_cast<const Vec2*>(p), 2);
        case FieldKind::Vector3:
            return numbers(*static_cast<const Vec3*>(p), 3);
        case FieldKind::Vector4:
            return numbers(*static_cast<const Vec4*>(p), 4);
        case FieldKind::Rotation: {
            const Quat& q = *static_cast<const Quat*>(p);
            // The quaternion's own four components, not angles in degrees.
            return Json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Colour: {
            const Color& k = *static_cast<const Color*>(p);
            return Json::array({k.r, k.g, k.b, k.a});
        }
        case FieldKind::ObjectRef:
            return reference(static_cast<const Ref<SceneObject>*>(p)->get(), c, f);
        case FieldKind::ComponentRef: {
            // Only the path of the owning object is written; which component was meant is not
            // recorded.
            const Component* target = f.refTarget(p);
            return reference(target ? &target->object() : nullptr, c, f);
        }
        case FieldKind::Template:
            return static_cast<const TemplateRef*>(p)->path;
        case FieldKind::Sound:
            return static_cast<const SoundRef*>(p)->path;
        case FieldKind::Picture:
            return static_cast<const PictureRef*>(p)->path;
        case FieldKind::Enum: {
            const int v = *static_cast<const int*>(p);
            if (const std::string* name = f.enumNames->name(v)) return *name;
            throw DataError(c.type().name() + "." + f.name + ": the value " + std::to_string(v) +
                            " has no name");
        }
        case FieldKind::Action: {
            const auto& a = *static_cast<const ObjectAction*>(p);
            Json out = {{"target", reference(a.target.get(), c, f)}, {"call", a.call}};
            std::visit(
                [&](const auto& v) {
                    // An action without an argument gets no "argument" key at all.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                        out["argument"] = v;
                },
                a.argument);
            return out;
        }
        // Lists are unpacked in field(), so this is reached only for a list whose elements are
        // themselves lists, and gives null.
        case FieldKind::List:
            break;
        }
        return nullptr;
    }

    const SceneObject& root_;
    const std::string& id_;
};

} // namespace

Json writeObjectEntry(const SceneObject& object, const std::string& id) {
    Writer writer(object, id);
    std::map<std::string, std::vector<Json>> byType;
    // The map sorts by type name, so this keeps the order in which types first appear on the
    // object.
    std::vector<std::string> order;
    for (const auto& c : object.components()) {
        Json body = Json::object();
        // Written only when false, so an enabled component has no such key.
        if (!c->enabled()) body["enabled"] = false;
        for (const FieldInfo& f : c->type().fields())
            body[f.name] = writer.field(*c, f);
        auto [at, fresh] = byType.try_emplace(c->type().name());
        if (fresh) order.push_back(c->type().name());
        at->second.push_back(std::move(body));
    }
    Json components = Json::object();
    for (const std::string& type : order) {
        std::vector<Json>& bodies = byType[type];
        // One component of a type is written as a plain object, several as an array in their order
        // on the object: one Gun gives {...}, two AudioSources give [{...}, {...}].
        components[type] = bodies.size() == 1 ? std::move(bodies.front()) : Json(std::move(bodies));
    }
    return Json{{"id", id}, {"name", object.name()}, {"components", std::move(components)}};
}

} // namespace engine
