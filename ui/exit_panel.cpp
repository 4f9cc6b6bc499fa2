#include "ui/exit_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/widgets/transparency_group.h"
#include "ui/native_requests.h"
#include "ui/ui_manager.h"

void ExitPanel::ShowPanel() {
    // Unseen and untouchable until the channel has decided.
    object().setActive(true);
    if (engine::TransparencyGroup* whole = panelCanvasGroup.get()) {
        whole->alpha = 0;
        whole->interactable = false;
    }
    engine::Ref<ExitPanel> self = this;
    AdShow::AdQuitFrom([self] {
        if (ExitPanel* panel = self.get()) panel->Open();
    });
    // Channel replies come in request order, so this one follows the decision above. Without
    // the dialog, the panel would otherwise stay registered, and the next exit press would find it.
    RequestChannelInfo(*this, [self](const ChannelObj&) {
        if (self && !self->opened_) UIManager::Instance().HidePanel<ExitPanel>();
    });
}

void ExitPanel::Open() {
    opened_ = true;
    if (engine::TransparencyGroup* whole = panelCanvasGroup.get()) whole->interactable = true;
    AdShow::AdCom();
    BasePanel::ShowPanel();
}

void ExitPanel::HidePanel(std::function<void()> cellBack) {
    // A panel that never opened leaves quietly: nothing was shown, so nothing is closed into.
    if (opened_)
        ConfirmPanel::HidePanel(std::move(cellBack));
    else
        BasePanel::HidePanel(std::move(cellBack));
}

void ExitPanel::ExitGame() {
    AdShow::AdQuit();
}

REGISTER_COMPONENT(ExitPanel,
                   BASE(ConfirmPanel));
