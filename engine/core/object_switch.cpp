/*
 * Hides one list of objects, then shows the other, skipping references whose target is gone, so an
 * object in both lists ends switched on.
 */
#include "engine/core/object_switch.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

namespace engine {

void ObjectSwitch::Switch() {
    for (const Ref<SceneObject>& o : hide)
        if (o) o->setActive(false);
    for (const Ref<SceneObject>& o : show)
        if (o) o->setActive(true);
}

REGISTER_COMPONENT(ObjectSwitch,
                   FIELD(show),
                   FIELD(hide),
                   MESSAGE(Switch));

} // namespace engine
