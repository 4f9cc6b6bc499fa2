/*
 * Binds no to hiding the panel under its runtime type name, so each derived dialog closes itself,
 * and yes to the derived class's Confirm(), which closes nothing here.
 */
#include "ui/confirm_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/widgets/button.h"
#include "ui/ui_manager.h"

void ConfirmPanel::Init() {
    OnClickWithSound(noBtn, [this] { UIManager::Instance().HidePanel(type().name()); });
    OnClickWithSound(yesBtn, [this] { Confirm(); });
}

void ConfirmPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

REGISTER_COMPONENT(ConfirmPanel,
                   BASE(BasePanel),
                   FIELD(noBtn),
                   FIELD(yesBtn));
