/*
 * Polls the Cancel button each frame and offers a press to one taker at a time: the publisher
 * screen, then the error screen, then the panel that TopPanel finds.
 */
#include "ui/back_key.h"

#include "bridge/publisher_screen.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "ui/base_panel.h"
#include "ui/load_error_screen.h"
#include "ui/ui_manager.h"

BasePanel* BackKey::TopPanel() {
    UIManager& ui = UIManager::Instance();
    engine::SceneObject* canvas = ui.canvasTrans.get();
    if (!canvas) return nullptr;
    // Later children are drawn over earlier ones, so the walk runs backwards. The index is
    // unsigned and is tested before it is decremented: 3 children give 2, 1, 0, and none gives no
    // pass.
    for (std::size_t i = canvas->childCount(); i-- > 0;) {
        engine::SceneObject* child = canvas->child(i);
        if (!child->activeSelf()) continue;
        // A panel counts only while the manager returns this same object for its type name;
        // otherwise the search goes on below it.
        for (BasePanel* panel : child->getComponents<BasePanel>())
            if (ui.GetPanel(panel->type().name()) == panel && !panel->Hiding()) return panel;
    }
    return nullptr;
}

void BackKey::onFrame() {
    const engine::Input* input = engine().module<engine::Input>();
    if (!input || !input->buttonPressed("Cancel")) return;
    // Looked for only when the key is pressed.
    if (const PublisherScreen* publisher = engine().findComponent<PublisherScreen>())
        if (publisher->takesInput()) return;
    if (LoadErrorScreen::Instance().takesInput()) return;
    if (BasePanel* top = TopPanel()) top->OnBack();
}

REGISTER_COMPONENT(BackKey);
