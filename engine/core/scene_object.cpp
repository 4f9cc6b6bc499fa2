/*
 * Maintains the tree of scene objects, each owned by its parent's child list or, at the top, by a
 * scene's root list. An object is active when its own switch and its parent's state both allow it,
 * and a change travels down the tree, activating or deactivating components on the way. The
 * engine's tag counts follow active objects, so tag and state changes both update them.
 * Reparenting moves ownership first, then the pose, and refreshes the active state last.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {
    engine_->countTag(tag_, +1);
}

SceneObject::~SceneObject() {
    for (auto& c : components_)
        engine_->forget(*c);
    // An inactive object's tag was already uncounted when it turned inactive; counting down again
    // would make the total wrong.
    if (activeInHierarchy_) engine_->countTag(tag_, -1);
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->scene_;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    if (activeInHierarchy_) {
        engine_->countTag(tag_, -1);
        engine_->countTag(tag, +1);
    }
    tag_ = std::move(tag);
}

void SceneObject::setActiveInHierarchy(bool active) {
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    engine_->countTag(tag_, active ? +1 : -1);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        engine_->log().fail("object '{}': layer {} is outside 0..31, kept {}", name_, layer, layer_);
        return;
    }
    layer_ = layer;
}

// An object switched on under a hidden parent only records its own switch here and becomes active
// when the parent does.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    setActiveInHierarchy(now);
    if (!constructing_ && !destroying_) {
        // Index loops: a hook may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now)
                engine_->activateComponent(*components_[i]);
            else
                engine_->deactivateComponent(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActive(now);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make the parent walks in scene() and root() endless. isDescendantOf does not
    // count the object itself, hence the separate test.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        engine_->log().fail("object '{}' cannot become a child of itself or of its own descendant", name_);
        return;
    }
    // World values depend on the parent chain, so they are read before the links change.
    Vec3 position = transform_.position();
    Quat rotation = transform_.rotation();
    Vec3 scale = transform_.lossyScale();

    // Take this object out of its current owner.
    Scene* home = scene();
    auto& from = parent_ ? parent_->children_ : home->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    if (parent) {
        parent->children_.push_back(std::move(self));
        scene_ = nullptr;
    } else {
        home->roots_.push_back(std::move(self));
        scene_ = home;
    }
    parent_ = parent;

    transform_.markDirty();
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3; an axis whose parent scale
        // is 0 keeps the world value, avoiding a division by zero.
        transform_.setLocalScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                      parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                      parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

// The first child with each name is taken without backtracking: with two children A of which only
// the second holds B, "A/B" finds nothing. An empty path returns this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

Component* SceneObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    if (!c) {
        engine_->log().fail("object '{}': component type {} cannot be created", name_, type.name());
        return nullptr;
    }
    return attach(std::move(c), type);
}

Component* SceneObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* c = component.get();
    // The back pointers are set before the engine receives the component, since activation may run
    // hooks that use them.
    c->object_ = this;
    c->type_ = &type;
    c->destroying_ = destroying_;
    components_.push_back(std::move(component));
    engine_->registerComponent(*c);
    // A component added to an inactive object is activated later by refreshActive, when the object
    // becomes active.
    if (!constructing_ && activeInHierarchy_) engine_->activateComponent(*c);
    return c;
}

} // namespace engine
