#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a transform, children and
// components. Objects are made by the engine (Engine::createObject, templates, scene files) and
// owned by their parent or, for roots, by their scene.

#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class Engine;
class Scene;

class SceneObject : public Tracked {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();

    Engine& engine() const { return *engine_; }
    Scene* scene() const; // the scene of this object's root

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0..31

    // Own flag, and whether this and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy. Reparenting keeps the world position unless asked not to; null makes it a root
    // of its current scene.
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& childList() const { return children_; }
    // A descendant by name path "Arm/Hand", active or not; null when missing.
    SceneObject* findChild(std::string_view path) const;
    bool isDescendantOf(const SceneObject& ancestor) const;

    // Components. Adding to an active object wakes and enables the component at once.
    template <class T>
    T* addComponent();
    Component* addComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInTree(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInTree(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const;

    // Named messages: handlers of active objects' components receive them; none is required.
    void message(std::string_view title, const std::any& arg = {});     // this object
    void messageUp(std::string_view title, const std::any& arg = {});   // this and every ancestor
    void messageDown(std::string_view title, const std::any& arg = {}); // this and every descendant

private:
    friend class Engine;
    friend class Scene;

    Component* attach(std::unique_ptr<Component> component, const ComponentType& type);
    void refreshActive(bool parentActive);
    void setActiveInHierarchy(bool active); // keeps the engine's count of active objects by tag
    // Depth first; stops when visit returns false. Returns false once stopped.
    template <class T, class F>
    bool walkComponents(bool includeInactive, F&& visit) const;

    Engine* engine_;
    Scene* scene_ = nullptr; // set on roots only
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool constructing_ = false; // set on every object of a loading tree: hooks wait for its fields
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

template <class T>
T* SceneObject::addComponent() {
    return static_cast<T*>(attach(std::make_unique<T>(), ComponentRegistry::of<T>()));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T, class F>
bool SceneObject::walkComponents(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            if (!visit(t)) return false;
    for (const auto& child : children_)
        if (!child->walkComponents<T>(includeInactive, visit)) return false;
    return true;
}

template <class T>
T* SceneObject::getComponentInTree(bool includeInactive) const {
    T* found = nullptr;
    walkComponents<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInTree(bool includeInactive) const {
    std::vector<T*> found;
    walkComponents<T>(includeInactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
