/*
 * Asks for the channel record once, at start, and turns its safeSize into offsets on the
 * referenced rectangle when the reply reaches the callback.
 */
#include "bridge/adapt_screen.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/widgets/rect_layout.h"

void AdaptScreen::onStart() {
    engine::Ref<AdaptScreen> self = this;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                                 // The reply can come after this component has gone, so the
                                 // reference is tested first.
                                 if (self) self->apply(channel.safeSize);
                             }));
}

void AdaptScreen::apply(std::int32_t s) {
    const auto inset = static_cast<float>(s);
    engine::RectLayout* rect = formTransForm.get();
    if (IsPortrait) {
        hight = s;
        // Offsets are replaced, not accumulated, so applying 40 twice still gives 40.
        if (rect) rect->setOffsets({0, 0}, {0, inset});
    } else {
        width = s;
        if (rect) rect->setOffsets({inset, 0}, {-inset, 0});
    }
}

REGISTER_COMPONENT(AdaptScreen, FIELD(formTransForm), FIELD(IsPortrait), FIELD(hight), FIELD(width));
