/*
 * Drives the main menu from the stored profile and the publisher layer's answers. Init sets up a
 * new profile, asks for the channel record, binds the buttons and fills the labels; ShowPanel asks
 * for the background picture. Those answers arrive later, so their callbacks hold a Ref and do
 * nothing once the panel has gone. From then on each frame runs GetBrawn, which turns elapsed time
 * into brawns and refreshes the count through ChangeBrawn.
 */
#include "ui/main_panel.h"

#include <cstdio>

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_tweens.h"
#include "ui/level_panel.h"
#include "ui/native_requests.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"

#include <cstdio>

#include <string>

namespace {
constexpr int MainMenuPicture = 3; // the customised picture behind the main menu
}

void MainPanel::Init() {
    // Comes before the labels are filled at the end of Init; the other way round a new player
    // would first see 0 brawns instead of the full count.
    InitProfile();

    engine::Ref<MainPanel> self = this;
    RequestChannelInfo(*this, [self](const ChannelObj& channel) {
        MainPanel* panel = self.get();
        if (!panel) return;
        if (engine::Button* more = panel->moveBtn.get()) more->object().setActive(channel.moreGames);
        if (engine::Button* privacy = panel->privacyBtn.get()) privacy->object().setActive(channel.ysclBtn);
    });
    RequestChannelInfo(*this, [self](const ChannelObj& channel) {
        MainPanel* panel = self.get();
        if (!panel) return;
        // Stops at the shorter list: with two flags for three entrances, the third keeps the state
        // it had.
        for (std::size_t i = 0; i < channel.entranceArr.size() && i < panel->sceneEntrance.size(); ++i)
            if (engine::SceneObject* entrance = panel->sceneEntrance[i].get())
                entrance->setActive(channel.entranceArr[i]);
    });

    // Opens a panel by its type name, which spares this file that panel's header. The lambda keeps
    // the bare pointer, so pass string literals, which outlive it.
    auto opens = [](const char* panelType) {
        return [panelType] { UIManager::Instance().ShowPanel(panelType); };
    };
    // Bound without the sound helper because the action plays the button sound itself, after the
    // ad call.
    OnClick(playOneBtn, [] {
        AdShow::AdStartToGame();
        PlayButtonSound();
        UIManager::Instance().ShowPanel<LevelPanel>();
    });
    OnClickWithSound(privacyBtn, [] { AdShow::AdYscl(); });
    OnClickWithSound(moveBtn, [] { AdShow::AdMore(); });
    OnClickWithSound(settingBtn, [] { UIManager::Instance().ShowPanel<SettingPanel>(); });
    OnClickWithSound(coinsBtn, opens("GetCoinsPanel"));
    OnClickWithSound(brawnBtn, opens("BrawnPanel"));
    OnClickWithSound(signBtn, opens("SignPanel"));
    OnClickWithSound(shopBtn, opens("GunShopPanel"));
    OnClickWithSound(turnBtn, opens("TurnPanel"));
    OnClickWithSound(packBtn, opens("SummaGiftPanel"));
    OnClickWithSound(girdBtn, opens("GirdPanel"));

    ChangeCoins();
    ChangeBrawn();
}

// Runs its setup once per installation: a non-zero flag under `firstValueName` ends it at the top.
void MainPanel::InitProfile() {
    engine::PrefStore& prefs = engine().prefs();
    if (prefs.getInt(firstValueName, 0) != 0) return;
    BrawnManager& profile = BrawnManager::Instance();
    // Holds until the function returns, so the brawns, their stamp and the first level are saved
    // together.
    BrawnManager::OneSave together(profile);
    profile.Brawns(profile.BrawnsMax);
    // With an argument GetBrawnsTime stores the stamp; without one it returns it.
    profile.GetBrawnsTime(engine::WallClock::of(engine()).now().text());
    profile.Levels(1);
    prefs.setInt(firstValueName, 1);
}

void MainPanel::ShowPanel() {
    object().setActive(true);
    // Fully transparent until the answer comes. The black also matters later: it is the tint that
    // stays when no picture arrives.
    if (engine::Image* bg = bgImg.get()) bg->color = {0, 0, 0, 0};
    engine::Ref<MainPanel> self = this;
    RequestCustomizedPicture(*this, MainMenuPicture, [self](std::shared_ptr<engine::Picture> picture) {
        if (MainPanel* panel = self.get()) panel->ShowBackground(std::move(picture));
    });
    AdShow::AdHome();
}

// Both outcomes fade in to full opacity over one second. Without a picture the tint is still
// ShowPanel's black, so the menu gets a black background.
void MainPanel::ShowBackground(std::shared_ptr<engine::Picture> picture) {
    engine::Image* bg = bgImg.get();
    if (!bg) return;
    if (!picture) {
        engine().log().plain("未获得主菜单页面图片");
    } else {
        // White leaves the picture's colours unchanged; zero alpha gives the fade its start.
        bg->color = {1, 1, 1, 0};
        bg->setPicture(std::move(picture));
    }
    engine::fade(*bg, 1, 1).ease(engine::Ease::OutCircular);
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
    // Switched off before the base class does its part, so the menu disappears at once.
    object().setActive(false);
    BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::OnBack() {
    UIManager::Instance().ShowPanel("ExitPanel");
}

void MainPanel::onFrame() {
    GetBrawn();
}

void MainPanel::ChangeCoins() {
    if (engine::Text* shown = coins.get()) shown->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& profile = BrawnManager::Instance();
    const int count = profile.Brawns();
    if (engine::Text* shown = brawns.get())
        shown->text = std::to_string(count) + "/" + std::to_string(profile.BrawnsMax);
    // The count may stand above the maximum, as in "20/10" after a gift; the timer is hidden then
    // too.
    if (engine::Text* timer = brawnsTime.get()) timer->object().setActive(count < profile.BrawnsMax);
}

void MainPanel::GetBrawn() {
    BrawnManager& profile = BrawnManager::Instance();
    const engine::LocalDateTime now = engine::WallClock::of(engine()).now();
    timeSpan = now.totalSeconds() - profile.BrawnsStamp(now).totalSeconds();
    if (timeSpan < 0 || !engine::LocalDateTime::parse(profile.GetBrawnsTime())) {
        // An unreadable stamp counts as now and is written afresh; a stamp ahead of the clock
        // (the clock was set back) would hold regeneration for as long, so its wait restarts too.
        profile.GetBrawnsTime(now.text());
        // Zero keeps this frame from crediting anything from the rejected stamp.
        timeSpan = 0;
    }
    if (engine::Text* timer = brawnsTime.get()) {
        // Written in place: the menu shows it every frame.
        char shown[32];
        // Minutes wrap at the hour and nothing is padded: 247 s shows as "4:7".
        std::snprintf(shown, sizeof shown, "%d:%d", static_cast<int>(timeSpan / 60 % 60),
                      static_cast<int>(timeSpan % 60));
        timer->text = shown;
    }
    // Strictly more than one wait: with a wait of 300 s, 300 credits nothing and 301 credits one.
    if (timeSpan > profile.BrawnsTime) {
        {
            // The credit and its new stamp land together: apart, a kill between them would
            // credit the same wait twice.
            BrawnManager::OneSave together(profile);
            // Division rounds down and the stamp then moves to now, so a remainder is lost: 450 s
            // gives one brawn and drops 150 s.
            profile.AddBrawnByTime(static_cast<int>(timeSpan / profile.BrawnsTime));
            profile.GetBrawnsTime(now.text());
        }
        ChangeBrawn();
    }
}

// `timeSpan` is left out because GetBrawn works it out again each frame.
REGISTER_COMPONENT(MainPanel,
                   BASE(BasePanel),
                   FIELD(coins),
                   FIELD(brawns),
                   FIELD(brawnsTime),
                   FIELD(girdBtn),
                   FIELD(bgImg),
                   FIELD(sceneEntrance),
                   FIELD(firstValueName),
                   FIELD(playOneBtn),
                   FIELD(privacyBtn),
                   FIELD(moveBtn),
                   FIELD(settingBtn),
                   FIELD(coinsBtn),
                   FIELD(brawnBtn),
                   FIELD(signBtn),
                   FIELD(shopBtn),
                   FIELD(turnBtn),
                   FIELD(packBtn));
