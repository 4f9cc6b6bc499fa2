/*
 * Reads the saved wear number once, when the figure starts, and switches its wear objects to
 * match; a number saved later does not change a figure already started.
 */
#include "ui/wear_equip.h"

#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/pref_store.h"

void WearEquip::onStart() {
    // The default -1 equals no index, so every wear handled below is switched off.
    const int worn = engine().prefs().getInt(PrefKeys::CurrentWearNum.name, -1);
    // Empty references are skipped, and entries after the fourth keep the state they had.
    for (std::size_t i = 0; i < wears.size() && i < 4; ++i)
        if (engine::SceneObject* wear = wears[i].get()) wear->setActive(static_cast<int>(i) == worn);
}

REGISTER_COMPONENT(WearEquip,
                   FIELD(wears));
