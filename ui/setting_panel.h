#pragma once
// The settings: music and sound effects each on or off, the support address and the exit and logout dialogs,
// as far as the publisher's channel allows them. Reachable from the main menu and from a mission.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class BKMusic;
class BrawnManager;

class SettingPanel : public BasePanel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> musicOpenBtn, musicCloseBtn; // shown while music is off / on
    engine::Ref<engine::Button> soundOpenBtn, soundCloseBtn; // shown while sound effects are off / on
    engine::Ref<engine::Button> exitBtn, logoutBtn;
    engine::Ref<engine::Text> email;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

private:
    // Every audio switch shows what the volumes now are.
    void ShowAudioSwitches();
    void SwitchAudio(void (BKMusic::*viaManager)(bool), void (BrawnManager::*stored)(float), bool on);

    bool audioButtonsHidden_ = false; // the channel lays the panel out without them
    std::optional<float> heldScale_;  // over a mission: the time scale to give back on hiding
};
