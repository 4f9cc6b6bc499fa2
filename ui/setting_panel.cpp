/*
 * Wires the buttons once in Init, then sets the audio switches from the stored volumes each time
 * the panel is shown or a switch is pressed. The channel's answer decides which optional parts
 * appear, and it may hide the audio switches for good. Over a mission the panel also stops time,
 * keeping the earlier scale in heldScale_ from ShowPanel until HidePanel.
 */
#include "ui/setting_panel.h"

#include "bridge/ad_show.h"
#include "bridge/channel.h"
#include "bridge/language_manager.h"
#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/game_panel.h"
#include "ui/native_requests.h"
#include "ui/ui_manager.h"

namespace {

// A button that is not set in the layout is passed over, so callers need no checks of their own.
void show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->object().setActive(shown);
}

} // namespace

void SettingPanel::Init() {
    // The answer may come after the panel has gone, so the callback keeps a Ref and gives up when
    // it is empty.
    engine::Ref<SettingPanel> self = this;
    RequestChannelInfo(*this, [self](const ChannelObj& channel) {
        SettingPanel* panel = self.get();
        if (!panel) return;
        show(panel->logoutBtn, channel.showLogout);
        if (engine::Text* line = panel->email.get()) {
            line->object().setActive(channel.showMail);
            line->text =
                (LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") + channel.mail;
        }
        if (isOppoChannel(channel.initChannel)) {
            // Remembered as well as hidden: ShowPanel calls ShowAudioSwitches, which would
            // otherwise bring the buttons back.
            panel->audioButtonsHidden_ = true;
            for (const auto* button :
                 {&panel->musicOpenBtn, &panel->musicCloseBtn, &panel->soundOpenBtn, &panel->soundCloseBtn})
                show(*button, false);
        }
    });

    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<SettingPanel>(); });
    OnClickWithSound(exitBtn, [] { UIManager::Instance().ShowPanel("ExitPanel"); });
    OnClickWithSound(logoutBtn, [] { UIManager::Instance().ShowPanel("LogoutPanel"); });
    // Each switch does what its label says: music alone, or sound effects alone.
    OnClickWithSound(musicOpenBtn,
                     [this] { SwitchAudio(&BKMusic::SwitchMusic, &BrawnManager::MusicValue, true); });
    OnClickWithSound(musicCloseBtn,
                     [this] { SwitchAudio(&BKMusic::SwitchMusic, &BrawnManager::MusicValue, false); });
    OnClickWithSound(soundOpenBtn,
                     [this] { SwitchAudio(&BKMusic::SwitchSound, &BrawnManager::SoundValue, true); });
    OnClickWithSound(soundCloseBtn,
                     [this] { SwitchAudio(&BKMusic::SwitchSound, &BrawnManager::SoundValue, false); });
}

// MusicValue and SoundValue are also read without an argument elsewhere; the type of `stored`
// picks the form that takes a float. One of the two routes is taken, never both.
void SettingPanel::SwitchAudio(void (BKMusic::*viaManager)(bool), void (BrawnManager::*stored)(float),
                               bool on) {
    // Without a sound manager in this run, the choice is still kept for the next.
    if (BKMusic* music = BKMusic::Instance())
        (music->*viaManager)(on);
    else
        (BrawnManager::Instance().*stored)(on ? 1.0f : 0.0f);
    // Redrawn from the stored values, not from `on`, so the buttons show what was really kept.
    ShowAudioSwitches();
}

void SettingPanel::ShowAudioSwitches() {
    if (audioButtonsHidden_) return;
    // Anything but 0 counts as on: a volume of 0.5 shows the close button and hides the open one.
    const bool musicOn = BrawnManager::Instance().MusicValue() != 0;
    show(musicOpenBtn, !musicOn);
    show(musicCloseBtn, musicOn);
    const bool soundOn = BrawnManager::Instance().SoundValue() != 0;
    show(soundOpenBtn, !soundOn);
    show(soundCloseBtn, soundOn);
}

void SettingPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Over a mission the game waits while the player is in the settings, countdown included.
    if (UIManager::Instance().GetPanel<GamePanel>()) {
        // The scale is kept rather than taken to be 1. If the settings open while it is already 0,
        // closing them gives 0 back and the mission stays stopped.
        heldScale_ = engine().time().scale();
        engine().time().setScale(0);
    }
    ShowAudioSwitches();
    AdShow::AdWin();
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    if (heldScale_) engine().time().setScale(*heldScale_);
    // Emptied so that a later visit from the main menu, where nothing was held, leaves the clock
    // as it is.
    heldScale_.reset();
    AdShow::AdHome();
}

REGISTER_COMPONENT(SettingPanel,
                   BASE(BasePanel),
                   FIELD(closeBtn),
                   FIELD(musicCloseBtn),
                   FIELD(soundCloseBtn),
                   FIELD(logoutBtn),
                   FIELD(email),
                   FIELD(musicOpenBtn),
                   FIELD(soundOpenBtn),
                   FIELD(exitBtn));
