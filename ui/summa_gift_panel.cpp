/*
 * Offers the pack for a video and keeps its claimed state in the preferences, not in the panel. A
 * click goes to RequestGift, whose answer pays the gun, coins and brawns, sets the claimed flag
 * and calls Refresh, which derives the button, label and video mark from that flag. OnDraw is a
 * separate path that pays a grid prize and marks it by id.
 */
#include "ui/summa_gift_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/prizes.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

void SummaGiftPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdOther();
}

void SummaGiftPanel::Init() {
    Refresh();
    OnClickWithSound(closeBtn, [] {
        AdShow::AdHome();
        UIManager::Instance().HidePanel<SummaGiftPanel>();
    });
    OnClickWithSound(rewardBtn, [this] { RequestGift(); });
}

void SummaGiftPanel::Refresh() {
    const bool claimed = engine().prefs().getInt(PrefKeys::SummaGift.name) == 1;
    engine::Button* button = rewardBtn.get();
    if (button) button->interactable = !claimed;
    if (engine::Text* label = rewardText.get())
        label->text = claimed ? AdShow::AdFanYi("已领取", "Rewarded") : AdShow::AdFanYi("领取", "Reward");
    if (button && button->object().childCount() > 1) button->object().child(1)->setActive(!claimed);
}

void SummaGiftPanel::RequestGift() {
    // The gun's key is its base name plus its number: "QuillfenGun" gives "QuillfenGun1".
    const std::string gun = saveGunName + "1";
    engine::Ref<SummaGiftPanel> self = this;
    ClientIdeSystem::Control(ClientIde::Video, "buy", true, [self, gun](bool watched) {
        if (!watched) {
            AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
            return;
        }
        // Taken from the current engine, not through the panel, because the panel may have closed
        // while the video ran; the gift is paid all the same.
        engine::PrefStore& prefs = engine::Engine::current().prefs();
        // A second answer (two requests made before the first came back) pays nothing more.
        if (prefs.getInt(PrefKeys::SummaGift.name) == 1) return;
        AdShow::AdAlert("奖励获取成功", " Rewarded for successfully");
        BrawnManager& profile = BrawnManager::Instance();
        {
            // The claimed flag is written in the same scope as the gun, coins and brawns, which
            // keeps the payment and its mark together.
            BrawnManager::OneSave together(profile);
            prefs.setInt(gun, 1);
            profile.AddCoins(2666);
            profile.AddBrawns(10);
            prefs.setInt(PrefKeys::SummaGift.name, 1);
        }
        RefreshAllDisplays();
        if (SummaGiftPanel* panel = self.get()) panel->Refresh();
    });
}

void SummaGiftPanel::OnDraw(int id) {
    const Prize prize = Prizes::Grid(id);
    // Paid and saved before the notice appears, so the notice's action only has to refresh the
    // labels.
    PayPrize(prize);
    engine::PrefStore& prefs = engine().prefs();
    prefs.setInt(PrefKeys::numbered(PrefKeys::New_GirdBox, id), 1);
    prefs.save();
    AnnouncePrize(prize, RefreshAllDisplays);
}

REGISTER_COMPONENT(SummaGiftPanel,
                   BASE(BasePanel),
                   FIELD(closeBtn),
                   FIELD(rewardBtn),
                   FIELD(rewardText),
                   FIELD(saveGunName),
                   FIELD(SaveSkinName),
                   FIELD(SaveWearName));
