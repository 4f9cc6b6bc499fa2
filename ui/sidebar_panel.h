#pragma once
// The side-bar offer: OK opens the publisher's side card, close just closes. Kept for templates
// and channels that want it; no flow of the game opens it.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
}

class SidebarPanel : public BasePanel {
public:
    engine::Ref<engine::Button> okBtm;
    engine::Ref<engine::Button> closeBtn;

    void Init() override;
    void ShowPanel() override; // pop-in; placement "108"
};
