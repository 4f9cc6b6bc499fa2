#include "ui/loading.h"

#include "core/classic_missions.h"
#include "core/main_menu_statics.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

REGISTER_COMPONENT(Loading,
                   FIELD(timer));

void Loading::onStart() {
    engine().time().setScale(1);
    timer = WaitSeconds;
}

void Loading::onFrame() {
    if (timer > 0) timer -= engine().time().delta();
    if (timer > 0 || requested_) return;
    // Asked once: the load happens at the end of this frame, and a scene that cannot come is
    // refused (logged and reported) once rather than every frame.
    engine().scenes().load(ClassicScenes::indexOf(MainMenuStatics::leveltoload));
    requested_ = true;
}
