/*
 * Keeps two indexes, the car in view and the car selected, and draws the shop from them. Init
 * wires the buttons and shows the first page; after that, paging moves one index and selecting
 * copies it into the other. Both must end in ShowPage, or the screen would keep showing the old
 * state.
 */
#include "ui/car_shop_panel.h"

#include "bridge/ad_show.h"
#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/msg_panel.h"
#include "ui/paging.h"
#include "ui/ui_manager.h"

void CarShopPanel::Init() {
    OnClick(closeBtn, [] { UIManager::Instance().HidePanel<CarShopPanel>(); });
    OnClick(coinsBtn, [] { UIManager::Instance().ShowPanel<GetCoinsPanel>(); });
    OnClickWithSound(PrevBtn, [this] { PagePrev(); });
    OnClickWithSound(NextBtn, [this] { PageNext(); });
    OnClickWithSound(buyBtn, [this] { Buy(); });
    OnClickWithSound(selectBtn, [this] { Select(); });
    if (engine::Text* price = priceText.get()) price->text = "0";
    // Replaces whatever the template set for this field, so the shop opens on the first car;
    // `selectedIndex` keeps its value.
    pageIndex = 0;
    ShowPage();
}

void CarShopPanel::ShowPage() {
    // Turns one page on and the rest off: with index 1 of 3, pages 0 and 2 are hidden. An unset
    // entry is skipped but still takes up its index.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (engine::SceneObject* page = pages[i].get()) page->setActive(static_cast<int>(i) == pageIndex);
    if (engine::Text* label = selectText.get())
        label->text = pageIndex == selectedIndex ? AdShow::AdFanYi("已选择", "Selected")
                                                 : AdShow::AdFanYi("选择", "Select");
}

void CarShopPanel::PagePrev() {
    // With no pages there is nothing to step to, and PageStep is not called with a count of 0.
    if (pages.empty()) return;
    pageIndex = PageStep(pageIndex, -1, pages.size());
    ShowPage();
}

void CarShopPanel::PageNext() {
    if (pages.empty()) return;
    pageIndex = PageStep(pageIndex, 1, pages.size());
    ShowPage();
}

void CarShopPanel::Buy() {
    AdShow::AdLevelChoose();
    // The message is filled in after the box is shown; if the box or its text is absent, the click
    // goes on without it.
    if (MsgPanel* box = UIManager::Instance().ShowPanel<MsgPanel>())
        if (engine::Text* message = box->message.get())
            message->text = AdShow::AdFanYi("购买商品成功!", "Buy item successful!");
}

void CarShopPanel::Select() {
    AdShow::AdLevelChoose();
    engine().prefs().setInt(PrefKeys::Racingcar_FirstTime.name, 1);
    engine().prefs().save();
    // Set before ShowPage, which compares the two indexes: selecting on page 2 makes both 2, and
    // the label turns to "Selected".
    selectedIndex = pageIndex;
    ShowPage();
}

REGISTER_COMPONENT(CarShopPanel,
                   BASE(ShopWindowPanel),
                   FIELD(pages),
                   FIELD(pageIndex),
                   FIELD(selectedIndex),
                   FIELD(PrevBtn),
                   FIELD(NextBtn),
                   FIELD(buyBtn),
                   FIELD(selectBtn),
                   FIELD(closeBtn),
                   FIELD(coinsBtn),
                   FIELD(selectText),
                   FIELD(priceText));
