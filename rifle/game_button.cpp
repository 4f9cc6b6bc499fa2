#include "rifle/game_button.h"

#include "engine/core/component_type.h"

using engine::PointerTarget; // the base as data files name it

REGISTER_COMPONENT(GameButton,
                   BASE(PointerTarget),
                   FIELD(onPointerDown),
                   FIELD(onPointerEnter),
                   FIELD(onPointerUp));
