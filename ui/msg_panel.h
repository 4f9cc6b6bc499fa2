#pragma once
// A one-line message box ("Buy item successful!"): the caller shows it and sets `message`.
// Either button closes it and lets the game clock run.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class MsgPanel : public BasePanel {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> okBtm;
    engine::Ref<engine::Button> noBtm;

    void Init() override;
    void ShowPanel() override; // pop-in; placement "107"
    void OnBack() override { Close(); }

private:
    void Close();
};
