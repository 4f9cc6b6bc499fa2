/*
 * Registers the rifle component and its fields, so the shop's template can give each rifle its
 * name, price and ratings.
 */
#include "ui/guns_item.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(GunsItem,
                   FIELD(id),
                   FIELD(name),
                   FIELD(nameCh),
                   FIELD(price),
                   FIELD(state),
                   FIELD(Damage),
                   FIELD(Accuracy),
                   FIELD(FireRate),
                   FIELD(Portablity),
                   FIELD(Bullets));
