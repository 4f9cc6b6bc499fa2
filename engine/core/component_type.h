#pragma once
// What the engine knows of each component class: its name, how to make one, its serialisable
// fields and the named messages it handles. Each class declares this once, beside its code:
//
//     REGISTER_COMPONENT(Gun, FIELD(Active), FIELD(FireRate), MESSAGE(Reload));
//     REGISTER_COMPONENT(MainPanel, BASE(BasePanel), FIELD(buttons));
//
// Scene files, templates, the world hash and the inspector all read this one table.

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object_action.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// The hooks the engine calls on every live component each frame or physics step. Most classes
// leave them at their empty defaults; the engine keeps lists of only those that do not.
enum class FrameHook : unsigned char { PhysicsStep, Frame, Overlay };
inline constexpr std::size_t FrameHookCount = 3;

enum class FieldKind : unsigned char {
    Bool,
    Int,
    Float,
    Text,
    Vector2,
    Vector3,
    Vector4,
    Rotation,
    Colour,
    ObjectRef,
    ComponentRef,
    Template,
    Sound,
    Picture,
    Enum,
    LayerMask, // an int, bit n for layer n
    Action,    // an ObjectAction: a call on an object of the same file
    List,
};

std::string_view fieldKindName(FieldKind kind);

// Type-erased access to one field of a component; `address` gives the member's storage.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    FieldKind element = FieldKind::Bool; // the element kind of a List
    void* (*address)(Component&) = nullptr;

    // Enumerations (the field, or the List's elements): the names of its values.
    const EnumNameTable* enumNames = nullptr;

    // Lists: std::vector of the element kind.
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t size) = nullptr;
    void* (*listElement)(void* list, std::size_t index) = nullptr;

    // Component references (the field, or the List's elements).
    bool (*refAccepts)(const Component& target) = nullptr;
    void (*refAssign)(void* ref, Component* target) = nullptr;
    Component* (*refTarget)(const void* ref) = nullptr;
    const std::type_info* refType = nullptr;

    const void* addressIn(const Component& c) const { return address(const_cast<Component&>(c)); }
};

struct MessageHandler {
    std::string name;
    const std::type_info* argType = nullptr; // null: the handler takes no argument
    std::function<void(Component&, const std::any&)> call;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return typeIndex_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const MessageHandler* handler(std::string_view message) const;
    const std::vector<MessageHandler>& handlers() const { return handlers_; }
    bool abstract() const { return !factory_; }
    // Its place among the registered classes, and the places of itself and of every base it
    // registers, nearest first (the live lists it joins).
    std::size_t id() const { return id_; }
    const std::vector<std::size_t>& lineage() const { return lineage_; }
    // True once a component of this class reached the empty default of the hook: the class does
    // not override it. A private override cannot be seen from here at compile time, so the
    // engine learns it on the first call, which costs nothing (the default does nothing).
    bool lacks(FrameHook hook) const { return (lacking_ >> static_cast<unsigned>(hook)) & 1u; }

    // A new instance with its default field values; null for an abstract class.
    std::unique_ptr<Component> create() const;
    // One default instance kept for type checks and default values; null for an abstract class.
    const Component* sample() const;

private:
    friend class ComponentRegistry;
    friend struct ComponentTypeBuilder;
    friend struct BaseResolver;
    friend class Component;

    std::string name_;
    std::type_index typeIndex_ = typeid(void);
    std::unique_ptr<Component> (*factory_)() = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MessageHandler> handlers_;
    std::vector<std::string> bases_;
    std::size_t id_ = 0;
    std::vector<std::size_t> lineage_;
    mutable std::shared_ptr<Component> sample_;
    // Bit n: hook n is left at its default. Learned once for the class, whichever engine runs it.
    mutable unsigned char lacking_ = 0;
};

class ComponentRegistry {
public:
    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(std::type_index type);
    template <class T>
    static const ComponentType& of() {
        return ofType(typeid(T), typeName(typeid(T)));
    }
    static std::vector<const ComponentType*> all();
    static std::size_t count(); // registered classes so far; ids lie below it

    // Used by REGISTER_COMPONENT.
    static ComponentType& add(ComponentType type);
    // The readable C++ name of a type, for messages.
    static std::string typeName(const std::type_info& info);

private:
    static const ComponentType& ofType(std::type_index type, std::string fallbackName);
};

// ---- field traits: which C++ types a field may have ----

template <class T>
struct FieldTraits;

#define SNIPER_PLAIN_FIELD(Type, Kind)                                                                       \
    template <>                                                                                              \
    struct FieldTraits<Type> {                                                                               \
        static constexpr FieldKind kind = FieldKind::Kind;                                                   \
    }
SNIPER_PLAIN_FIELD(bool, Bool);
SNIPER_PLAIN_FIELD(int, Int);
SNIPER_PLAIN_FIELD(float, Float);
SNIPER_PLAIN_FIELD(std::string, Text);
SNIPER_PLAIN_FIELD(Vec2, Vector2);
SNIPER_PLAIN_FIELD(Vec3, Vector3);
SNIPER_PLAIN_FIELD(Vec4, Vector4);
SNIPER_PLAIN_FIELD(Quat, Rotation);
SNIPER_PLAIN_FIELD(Color, Colour);
SNIPER_PLAIN_FIELD(TemplateRef, Template);
SNIPER_PLAIN_FIELD(SoundRef, Sound);
SNIPER_PLAIN_FIELD(PictureRef, Picture);
SNIPER_PLAIN_FIELD(Ref<SceneObject>, ObjectRef);
SNIPER_PLAIN_FIELD(ObjectAction, Action);
#undef SNIPER_PLAIN_FIELD

// Enumerations with an int underlying type and names (enum_names.h) are written by name.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int>, "enum fields need int as underlying type");
    static_assert(
        requires(E e) { enumNames(e); }, "enum fields need ENUM_NAMES beside their enum");
    static constexpr FieldKind kind = FieldKind::Enum;
};

template <class T>
void fillEnumNames(FieldInfo& f) {
    if constexpr (FieldTraits<T>::kind == FieldKind::Enum) f.enumNames = &enumNames(T{});
}

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static bool accepts(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
    static void assign(void* ref, Component* target) {
        *static_cast<Ref<T>*>(ref) = dynamic_cast<T*>(target);
    }
    static Component* target(const void* ref) { return static_cast<const Ref<T>*>(ref)->get(); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind element = FieldTraits<T>::kind;
    static_assert(element != FieldKind::List, "lists of lists are not supported");
};

template <class T>
void fillRefOps(FieldInfo& f) {
    if constexpr (FieldTraits<T>::kind == FieldKind::ComponentRef) {
        f.refAccepts = &FieldTraits<T>::accepts;
        f.refAssign = &FieldTraits<T>::assign;
        f.refTarget = &FieldTraits<T>::target;
        f.refType = &typeid(std::remove_cvref_t<decltype(*std::declval<T>())>);
    }
}

// A field of type T kept where `address` says.
template <class T>
FieldInfo makeFieldAt(const char* name, void* (*address)(Component&)) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<T>::kind;
    f.address = address;
    if constexpr (FieldTraits<T>::kind == FieldKind::List) {
        using E = typename T::value_type;
        f.element = FieldTraits<T>::element;
        f.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        f.listResize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        f.listElement = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        fillRefOps<E>(f);
        fillEnumNames<E>(f);
    } else {
        fillRefOps<T>(f);
        fillEnumNames<T>(f);
    }
    return f;
}

template <class S, auto Member>
FieldInfo makeField(const char* name) {
    using T = std::remove_cvref_t<decltype(std::declval<S&>().*Member)>;
    return makeFieldAt<T>(name, [](Component& c) -> void* { return &(static_cast<S&>(c).*Member); });
}

struct BaseName {
    std::string name;
};

struct ComponentTypeBuilder {
    ComponentType type;
    void addItem(FieldInfo f) { type.fields_.push_back(std::move(f)); }
    void addItem(MessageHandler h) { type.handlers_.push_back(std::move(h)); }
    void addItem(BaseName b) { type.bases_.push_back(std::move(b.name)); }

    template <class T>
    void start(std::string name) {
        type.name_ = std::move(name);
        type.typeIndex_ = typeid(T);
        if constexpr (!std::is_abstract_v<T>)
            type.factory_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
};

template <class T, class... Items>
const ComponentType& registerComponent(const char* name, Items... items) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    ComponentTypeBuilder b;
    // Data files name classes without their C++ namespace.
    std::string_view shown(name);
    if (std::size_t colon = shown.rfind("::"); colon != std::string_view::npos)
        shown.remove_prefix(colon + 2);
    b.start<T>(std::string(shown));
    (b.addItem(items(static_cast<T*>(nullptr))), ...);
    return ComponentRegistry::add(std::move(b.type));
}

// ---- message handlers ----

template <class C, class R>
MessageHandler handlerFor(const char* name, R (C::*method)()) {
    MessageHandler h;
    h.name = name;
    h.call = [method](Component& c, const std::any&) { (static_cast<C&>(c).*method)(); };
    return h;
}

// Converts a message argument to the handler's arithmetic parameter type.
bool messageArgument(const std::any& arg, const std::type_info& wanted, void* out);
void reportBadMessageArgument(const char* message, const Component& receiver, const std::type_info& wanted,
                              const std::any& given);

template <class C, class R, class P>
MessageHandler handlerFor(const char* name, R (C::*method)(P)) {
    using A = std::remove_cvref_t<P>;
    MessageHandler h;
    h.name = name;
    h.argType = &typeid(A);
    h.call = [method, name](Component& c, const std::any& arg) {
        if (const A* direct = std::any_cast<A>(&arg)) {
            (static_cast<C&>(c).*method)(*direct);
            return;
        }
        if constexpr (std::is_arithmetic_v<A>) {
            A converted{};
            if (messageArgument(arg, typeid(A), &converted)) {
                (static_cast<C&>(c).*method)(converted);
                return;
            }
        }
        reportBadMessageArgument(name, c, typeid(A), arg);
    };
    return h;
}

} // namespace engine

#define SNIPER_CONCAT_INNER(a, b) a##b
#define SNIPER_CONCAT(a, b) SNIPER_CONCAT_INNER(a, b)

#define REGISTER_COMPONENT(Type, ...)                                                                        \
    [[maybe_unused]] static const ::engine::ComponentType& SNIPER_CONCAT(sniperComponentType_, __LINE__) =   \
        ::engine::registerComponent<Type>(#Type __VA_OPT__(, ) __VA_ARGS__)

#define FIELD(member)                                                                                        \
    [](auto* self) {                                                                                         \
        using S = std::remove_pointer_t<decltype(self)>;                                                     \
        return ::engine::makeField<S, &S::member>(#member);                                                  \
    }

// A member of a plain record the component holds, named "record.member" in data files:
// FIELD_OF(touchZoom, ImgButton) is the key "touchZoom.ImgButton".
#define FIELD_OF(record, member)                                                                             \
    [](auto* self) {                                                                                         \
        using S = std::remove_pointer_t<decltype(self)>;                                                     \
        using T = std::remove_cvref_t<decltype(std::declval<S&>().record.member)>;                           \
        return ::engine::makeFieldAt<T>(#record "." #member, [](::engine::Component& c) -> void* {           \
            return &static_cast<S&>(c).record.member;                                                        \
        });                                                                                                  \
    }

// An int field holding one bit per layer: data files may list the layers by name.
#define LAYER_MASK(member)                                                                                   \
    [](auto* self) {                                                                                         \
        using S = std::remove_pointer_t<decltype(self)>;                                                     \
        static_assert(std::is_same_v<decltype(S::member), int>, "layer masks are int fields");               \
        ::engine::FieldInfo f = ::engine::makeField<S, &S::member>(#member);                                 \
        f.kind = ::engine::FieldKind::LayerMask;                                                             \
        return f;                                                                                            \
    }

#define MESSAGE(method)                                                                                      \
    [](auto* self) {                                                                                         \
        using S = std::remove_pointer_t<decltype(self)>;                                                     \
        return ::engine::handlerFor(#method, &S::method);                                                    \
    }

#define BASE(BaseType)                                                                                       \
    [](auto* self) {                                                                                         \
        using S = std::remove_pointer_t<decltype(self)>;                                                     \
        static_assert(std::is_base_of_v<BaseType, S>, #BaseType " is not a base");                           \
        return ::engine::BaseName{#BaseType};                                                                \
    }
