#pragma once
// A yes-or-no question about leaving: no closes it, yes does what it asks. Closing goes back to
// the menu's placement ("106").

#include "engine/core/ref.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
}

class ConfirmPanel : public BasePanel {
public:
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Button> yesBtn;

    void Init() override;
    void HidePanel(std::function<void()> cellBack) override;

protected:
    virtual void Confirm() = 0; // the yes button's operation
};
