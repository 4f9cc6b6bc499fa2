/*
 * Wraps each action in a listener that skips the sound when no BKMusic exists, and keeps the
 * subscription in the holder.
 */
#include "ui/panel_clicks.h"

#include "core/bk_music.h"
#include "engine/widgets/button.h"

void PanelClicks::Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    engine::Button* target = button.get();
    if (!target) return;
    subscriptions_.push_back(target->onClick.listen([action = std::move(action)] {
        action();
        if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
    }));
}
