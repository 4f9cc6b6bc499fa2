/*
 * Multiplies base colour, tint and group alpha into the colour drawn; the tint is not a registered
 * field.
 */
#include "engine/widgets/visual.h"

#include "engine/core/component_type.h"

namespace engine {

Color Visual::shownColor(const Color& base, float alpha) const {
    return {base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, base.a * tint_.a * alpha};
}

REGISTER_COMPONENT(Visual,
                   FIELD(color),
                   FIELD(raycastTarget));

} // namespace engine
