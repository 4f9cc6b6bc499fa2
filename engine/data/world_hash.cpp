/*
 * Feeds the loaded scenes into one Hasher and returns its result. The walk is depth first: each
 * scene's name, then each root object with its own data, its components' registered fields and its
 * children. The result depends on the order of scenes, components, fields and children. References
 * go in as names on the way up to the root, since an address would differ from run to run.
 */
#include "engine/data/world_hash.h"

#include "engine/core/engine.h"
#include "engine/core/hasher.h"

#include <cstring>
#include <string_view>

namespace engine {

namespace {

// Goes from the object up to its root, so "Gun" below "Player" feeds "Gun", then "Player". A null
// object adds nothing.
void hashPath(Hasher& h, const SceneObject* o) {
    for (; o; o = o->parent())
        h.text(o->name());
}

// The storage at p must hold the type that kind stands for, as the casts are unchecked. For a list
// element kind is the list's element kind, while f is still the list's field.
void hashValue(Hasher& h, const FieldInfo& f, FieldKind kind, const void* p) {
    switch (kind) {
    case FieldKind::Bool:
        h.value(*static_cast<const bool*>(p));
        break;
    case FieldKind::Int:
    case FieldKind::Enum:
    case FieldKind::LayerMask:
        h.value(*static_cast<const int*>(p));
        break;
    case FieldKind::Float:
        h.value(*static_cast<const float*>(p));
        break;
    case FieldKind::Text:
        h.text(*static_cast<const std::string*>(p));
        break;
    case FieldKind::Vector2:
        h.value(*static_cast<const Vec2*>(p));
        break;
    case FieldKind::Vector3:
        h.value(*static_cast<const Vec3*>(p));
        break;
    case FieldKind::Vector4:
        h.value(*static_cast<const Vec4*>(p));
        break;
    case FieldKind::Rotation:
        h.value(*static_cast<const Quat*>(p));
        break;
    case FieldKind::Colour:
        h.value(*static_cast<const Color*>(p));
        break;
    case FieldKind::ObjectRef:
        hashPath(h, static_cast<const Ref<SceneObject>*>(p)->get());
        break;
    case FieldKind::ComponentRef: {
        const Component* c = f.refTarget(p);
        hashPath(h, c ? &c->object() : nullptr);
        break;
    }
    case FieldKind::Template:
        h.text(static_cast<const TemplateRef*>(p)->path);
        break;
    case FieldKind::Sound:
        h.text(static_cast<const SoundRef*>(p)->path);
        break;
    case FieldKind::Picture:
        h.text(static_cast<const PictureRef*>(p)->path);
        break;
    case FieldKind::Action: {
        const auto& a = *static_cast<const ObjectAction*>(p);
        hashPath(h, a.target.get());
        h.text(a.call);
        // The index tells which type the argument holds, and stands alone for a monostate, which
        // has no value to add.
        h.value(a.argument.index());
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    h.text(v);
                else if constexpr (!std::is_same_v<V, std::monostate>)
                    h.value(v);
            },
            a.argument);
        break;
    }
    // hashObject takes lists apart before it calls here.
    case FieldKind::List:
        break;
    }
}

void hashObject(Hasher& h, const SceneObject& o) {
    h.text(o.name());
    h.text(o.tag());
    h.value(o.layer());
    h.value(o.activeSelf());
    const Transform& t = o.transform();
    h.value(t.localPosition());
    h.value(t.localRotation());
    h.value(t.localScale());
    for (const auto& c : o.components()) {
        h.text(c->type().name());
        h.value(c->enabled());
        for (const FieldInfo& f : c->type().fields()) {
            const void* storage = f.addressIn(*c);
            if (f.kind != FieldKind::List) {
                hashValue(h, f, f.kind, storage);
                continue;
            }
            std::size_t n = f.listSize(storage);
            // The length goes in first, so neighbouring lists [1,2] [3] and [1] [2,3] feed
            // different data.
            h.value(n);
            for (std::size_t i = 0; i < n; ++i)
                hashValue(h, f, f.element, f.listElement(const_cast<void*>(storage), i));
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        hashObject(h, *o.child(i));
}

} // namespace

std::uint64_t worldHash(const Engine& engine) {
    Hasher h;
    for (const Scene* s : engine.loadedScenes()) {
        h.text(s->name());
        for (const auto& root : s->roots())
            hashObject(h, *root);
    }
    return h.result();
}

} // namespace engine
