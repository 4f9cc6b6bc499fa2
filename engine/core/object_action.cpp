#include "engine/core/object_action.h"

#include "engine/core/scene_object.h"

#include <any>

namespace engine {

void ObjectAction::invoke() const {
    SceneObject* to = target.get();
    if (!to) return;
    std::any arg = std::visit(
        [](const auto& v) -> std::any {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return {};
            else
                return v;
        },
        argument);
    to->message(call, arg);
}

void invokeAll(const std::vector<ObjectAction>& actions) {
    // A call may load a scene or rewire the list that holds it.
    const std::vector<ObjectAction> now = actions;
    for (const ObjectAction& a : now)
        a.invoke();
}

} // namespace engine
