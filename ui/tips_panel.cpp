/*
 * Shows one prize and hands control back to the caller when it is collected. UpdateContext fills
 * in the amount and picture and stores the caller's action; the button and the back key both end
 * in Collect, which runs that action and then hides the panel. A second UpdateContext before
 * collection replaces the stored action, and the first one never runs.
 */
#include "ui/tips_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/ui_manager.h"

#include <string>
#include <utility>

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
    if (engine::Text* amount = countText.get()) amount->text = std::to_string(count);
    GetImg(type);
    GetAction = std::move(cellBack);
}

void TipsPanel::GetImg(int type) {
    const std::size_t which = type == 2 ? 1 : 0;
    engine::Image* shown = image.get();
    engine::Image* source = which < sprites.size() ? sprites[which].get() : nullptr;
    if (!shown || !source) {
        // The notice stays usable without its picture: amount and action are still set.
        engine().log().fail("奖励提示缺少第{}张奖励图片", which);
        return;
    }
    shown->setPicture(source->shownPicture());
    shown->setNativeSize();
}

void TipsPanel::Init() {
    OnClickWithSound(getBtn, [this] { Collect(); });
}

void TipsPanel::Collect() {
    // Taken out first: the action runs once, however often the button is pressed.
    if (std::function<void()> action = std::exchange(GetAction, nullptr)) action();
    UIManager::Instance().HidePanel<TipsPanel>();
}

void TipsPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

REGISTER_COMPONENT(TipsPanel,
                   BASE(BasePanel),
                   FIELD(image),
                   FIELD(countText),
                   FIELD(getBtn),
                   FIELD(sprites));
