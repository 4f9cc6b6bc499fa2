#include "ui/msg_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/ui_manager.h"

void MsgPanel::Init() {
    // OK is what a player presses to be done with a message, so it closes the box too.
    OnClickWithSound(okBtm, [this] { Close(); });
    OnClickWithSound(noBtm, [this] { Close(); });
}

void MsgPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdOther();
}

void MsgPanel::Close() {
    // The drop-out runs on the game clock, which must run for the box to go.
    engine().time().setScale(1);
    UIManager::Instance().HidePanel<MsgPanel>();
}

REGISTER_COMPONENT(MsgPanel,
                   BASE(BasePanel),
                   FIELD(message),
                   FIELD(okBtm),
                   FIELD(noBtm));
