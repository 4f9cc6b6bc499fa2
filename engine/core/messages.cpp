/*
 * Sends a named message to the components of one object, of it and its ancestors, or of it and its
 * descendants, parents first. Objects and components that have no handler are passed over
 * silently.
 */
#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

void deliver(SceneObject& o, std::string_view message, const std::any& arg) {
    // Skips only this object: messageUp and messageDown still walk on past it, so an active parent
    // above an inactive child is reached.
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    // Index loop: a handler may add components to its own object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.isDestroying()) continue;
        if (const MessageHandler* h = c.type().handler(message)) h->call(c, arg);
    }
}

void deliverDown(SceneObject& o, std::string_view message, const std::any& arg) {
    deliver(o, message, arg);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        deliverDown(*o.child(i), message, arg);
}

} // namespace

void SceneObject::message(std::string_view title, const std::any& arg) {
    deliver(*this, title, arg);
}

void SceneObject::messageUp(std::string_view title, const std::any& arg) {
    for (SceneObject* o = this; o; o = o->parent())
        deliver(*o, title, arg);
}

void SceneObject::messageDown(std::string_view title, const std::any& arg) {
    deliverDown(*this, title, arg);
}

} // namespace engine
